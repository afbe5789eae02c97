// What the canvas asks of the drawing device: the order of its batches,
// textures, blends and clips, seen through a device that only writes down
// what it is asked.
#include "render/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpu.h"

namespace render {
namespace {

using platform::GpuBlend;
using platform::GpuTexture;

class RecordingGpu final : public platform::Gpu {
 public:
  explicit RecordingGpu(bool software) : software_(software) {}

  bool Software() const override { return software_; }
  void DrawTriangles(GpuTexture* texture, GpuBlend blend, std::span<const platform::GpuVertex> vertices,
                     std::span<const int> indices) override {
    std::string call = texture == page ? "page" : texture ? "?" : "flat";
    call += blend == GpuBlend::Copy ? " copy" : blend == GpuBlend::Add ? " add" : " over";
    int drawn = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      for (size_t k = 0; k < 3; ++k) EXPECT_LT(indices[i + k], static_cast<int>(vertices.size()));
      drawn += indices[i] != indices[i + 1];  // the software form pads with empty triangles
    }
    calls.push_back(call + " " + std::to_string(drawn));
  }
  void SetClip(const platform::GpuRect& r) override {
    calls.push_back("clip " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                    std::to_string(r.height));
  }
  void ClearClip() override { calls.push_back("no clip"); }
  GpuTexture* CreateTexture(int) override { return nullptr; }
  void UpdateTexture(GpuTexture*, const platform::GpuRect&, const std::uint8_t*, int) override {}
  void DestroyTexture(GpuTexture*) override {}

  // Any address stands for a texture: the canvas only hands it back.
  GpuTexture* const page = reinterpret_cast<GpuTexture*>(&calls);
  std::vector<std::string> calls;

 private:
  bool software_;
};

// Two triangles of a box with no rim: the canvas's smallest batch.
void Box(Canvas& canvas, float x, Rgba colour) {
  const glm::vec2 points[] = {{x, 0}, {x + 4, 0}, {x + 4, 4}, {x, 4}};
  const Rgba colours[] = {colour, colour, colour, colour};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  canvas.FillTriangles(points, colours, indices);
}

TEST(CanvasDevice, BatchesSplitOnlyWhereTheTextureTheBlendOrTheClipChanges) {
  RecordingGpu gpu(false);
  Canvas canvas(&gpu);
  Box(canvas, 0, {1, 0, 0, 1});
  Box(canvas, 10, {0, 1, 0, 0.5f});
  canvas.TexturedQuad(gpu.page, {0, 0}, {8, 8}, {0, 0}, {1, 1}, {1, 1, 1, 1});
  canvas.TexturedQuad(gpu.page, {8, 0}, {16, 8}, {0, 0}, {1, 1}, {1, 1, 1, 1});
  canvas.SetClip({2.5f, 3}, {10, 20.5f});
  Box(canvas, 20, {1, 1, 1, 1});
  canvas.SetBlend(Canvas::Blend::Add);
  Box(canvas, 30, {1, 1, 1, 1});
  canvas.ClearClip();
  canvas.Flush();
  canvas.Flush();  // nothing left: no call
  // The clipped white box is a batch of its own with nothing see-through in
  // it: it is copied, not blended.
  const std::vector<std::string> want = {"flat over 4", "page over 4", "clip 2,3 8x18", "flat copy 2",
                                         "flat add 2",  "no clip"};
  EXPECT_EQ(gpu.calls, want);
  EXPECT_EQ(canvas.Stats().drawCalls, 4);
  EXPECT_EQ(canvas.Stats().triangles, 12);
}

TEST(CanvasDevice, AnOpaqueSkyIsCopiedOnItsOwnAndASeeThroughOneBlended) {
  RecordingGpu gpu(false);
  Canvas canvas(&gpu);
  canvas.SetTarget({40, 80});
  canvas.FillVerticalGradient({0, 0, 1, 1}, {1, 1, 1, 1});
  Box(canvas, 0, {1, 0, 0, 1});
  Box(canvas, 10, {0, 1, 0, 0.5f});
  canvas.FillVerticalGradient({0, 0, 1, 0.5f}, {1, 1, 1, 1});
  canvas.Flush();
  const std::vector<std::string> want = {"flat copy 2", "flat over 4", "flat over 2"};
  EXPECT_EQ(gpu.calls, want);
}

TEST(CanvasDevice, ASoftwareDeviceGetsOpaqueRunsCopiedAndTheRestBlendedInOrder) {
  RecordingGpu gpu(true);
  Canvas canvas(&gpu);
  Box(canvas, 0, {1, 0, 0, 1});
  Box(canvas, 10, {1, 0, 0, 1});
  Box(canvas, 20, {0, 1, 0, 0.5f});
  Box(canvas, 30, {0, 0, 1, 1});
  canvas.TexturedQuad(gpu.page, {0, 0}, {8, 8}, {0, 0}, {1, 1}, {1, 1, 1, 1});  // opaque, but a texture blends
  canvas.Flush();
  const std::vector<std::string> want = {"flat copy 4", "flat over 2", "flat copy 2", "page over 2"};
  EXPECT_EQ(gpu.calls, want);
  // One batch each, however the software device was handed them.
  EXPECT_EQ(canvas.Stats().drawCalls, 2);
}

}  // namespace
}  // namespace render
