#pragma once
// Immediate-mode vector drawing onto the drawing device (gpu.h).
//
// Every primitive is tessellated straight into one shared vertex and index
// buffer; the buffer goes to the device in a single batch when it is flushed
// or when a textured primitive (text) needs a different texture. A frame of a few hundred shapes is therefore a handful of calls.
//
// Coordinates are canvas pixels (the window's real pixels): origin top-left,
// y down. Each primitive also comes in a form that takes a map from its own
// local space into canvas pixels (see xform.h), which is how shapes are
// placed, rotated and turned in 3D. Colours use straight alpha and blend over
// what is already drawn.
//
// Edges are smooth without supersampling: every filled primitive's outline
// is pulled in by half a pixel and ringed by a one-pixel rim that fades from
// the primitive's colour to nothing, worked out in pixels after the map, so
// a shape scaled, turned or foreshortened keeps a one-pixel soft edge.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gpu.h"
#include "render/rgba.h"
#include "render/tessellate.h"
#include "render/xform.h"

namespace render {

// Counted since the last ResetStats(); the window resets them as it begins
// each frame.
struct CanvasStats {
  int drawCalls = 0;  // batches sent (the software renderer takes one in a few calls)
  int vertices = 0;
  int triangles = 0;
};

class Canvas {
 public:
  // `gpu` may be null: the canvas then batches and sends nowhere.
  explicit Canvas(platform::Gpu* gpu);

  // Size of the drawing area in canvas pixels.
  void SetTarget(glm::vec2 size);
  glm::vec2 Size() const { return size_; }

  // Triangles with a colour per point; `indices` hold three per triangle.
  void FillTriangles(std::span<const glm::vec2> points, std::span<const Rgba> colours, std::span<const int> indices);
  void FillTriangles(const Xform& toPixels, std::span<const glm::vec2> points, std::span<const Rgba> colours,
                     std::span<const int> indices);
  // Triangles of one colour.
  void FillTriangles(const Xform& toPixels, std::span<const glm::vec2> points, std::span<const int> indices,
                     Rgba colour);
  // A mesh tessellated beforehand (its rim found by FindRim), for shapes
  // that are drawn every frame: only the mapping is done per call.
  void FillMesh(const Xform& toPixels, const TriMesh& mesh, Rgba colour);

  void FillCircle(glm::vec2 centre, float radius, Rgba colour);
  void FillCircle(const Xform& toPixels, glm::vec2 centre, float radius, Rgba colour);

  void FillEllipse(glm::vec2 centre, glm::vec2 radii, Rgba colour);
  void FillEllipse(const Xform& toPixels, glm::vec2 centre, glm::vec2 radii, Rgba colour);

  // Box between corners `lo` and `hi`.
  void FillRoundedBox(glm::vec2 lo, glm::vec2 hi, float cornerRadius, Rgba colour);
  void FillRoundedBox(const Xform& toPixels, glm::vec2 lo, glm::vec2 hi, float cornerRadius, Rgba colour);

  // Convex or concave simple polygon.
  void FillPolygon(std::span<const glm::vec2> outline, Rgba colour);
  void FillPolygon(const Xform& toPixels, std::span<const glm::vec2> outline, Rgba colour);

  // Polyline with round joins and caps; `closed` joins the last point to the first.
  void Stroke(std::span<const glm::vec2> points, float width, Rgba colour, bool closed = false);
  void Stroke(const Xform& toPixels, std::span<const glm::vec2> points, float width, Rgba colour,
              bool closed = false);

  // A polyline placed by `toPixels` and stroked `pixelWidth` pixels wide
  // whatever the map's stretch, so a stretched icon keeps even lines.
  void StrokeMapped(const Xform& toPixels, std::span<const glm::vec2> points, float pixelWidth, Rgba colour,
                    bool closed = false);

  // Top-to-bottom gradient over the whole drawing area (the sky), or a box.
  void FillVerticalGradient(Rgba top, Rgba bottom);
  void FillVerticalGradient(glm::vec2 lo, glm::vec2 hi, Rgba top, Rgba bottom);

  // Soft light: `colour` at the centre fading smoothly to nothing at `radius`.
  void Glow(glm::vec2 centre, float radius, Rgba colour);
  void Glow(const Xform& toPixels, glm::vec2 centre, float radius, Rgba colour);

  // A textured rectangle in canvas pixels, the texture modulated by `colour`.
  void TexturedQuad(platform::GpuTexture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                    Rgba colour);

  // How what follows combines with what is drawn: Over (straight alpha) or
  // Add, which brightens and never darkens, for light.
  enum class Blend { Over, Add };
  void SetBlend(Blend blend);

  // What follows is drawn only inside the box between `lo` and `hi` (canvas
  // pixels), until ClearClip.
  void SetClip(glm::vec2 lo, glm::vec2 hi);
  void ClearClip();

  // Sends what has been batched so far.
  void Flush();

  const CanvasStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 private:
  // Finds the rim of `scratch_` and emits it.
  void EmitScratch(const Xform& toPixels, Rgba colour);
  // The same for a `scratch_` that is one fan (an ellipse, a rounded box).
  void EmitScratchFan(const Xform& toPixels, Rgba colour);
  // Maps `mesh` through `toPixels` into the batch in one colour, with its
  // feathered rim; drops the whole primitive if any point is behind the camera.
  void Emit(const Xform& toPixels, const TriMesh& mesh, Rgba colour);
  void AddRim(const TriMesh& mesh, size_t base, platform::GpuColour colour);
  // Emit for a mesh whose rim was worked out beforehand (PrepareRim), under
  // a map that keeps angles: its offsets turned by `rotation`.
  void EmitPrepared(const Xform& toPixels, const TriMesh& mesh, platform::GpuColour colour, const glm::mat2& rotation);
  // `indices` into the batch, for points added from `base` on.
  void AddIndices(const std::vector<int>& indices, size_t base);
  void UseTexture(platform::GpuTexture* texture);
  // The indices of triangles [first, last) of the batch as the software
  // renderer needs them.
  const std::vector<int>& ApartForSoftware(size_t first, size_t last);
  // Sends the batch to the software renderer in runs of opaque and of
  // see-through triangles, in order.
  void FlushSoftware();
  // Whether the batch covers what is under it whatever it is: untextured,
  // blended over, every corner at full alpha. It is then copied, not blended.
  bool AllOpaque() const;
  // Radius on screen, in pixels, of a circle of `radius` at `centre`.
  float PixelRadius(const Xform& toPixels, glm::vec2 centre, glm::vec2 radii) const;
  static platform::GpuVertex MakeVertex(glm::vec2 pixel, Rgba colour);
  platform::GpuBlend DeviceBlend() const {
    return blend_ == Blend::Add ? platform::GpuBlend::Add : platform::GpuBlend::Over;
  }

  platform::Gpu* gpu_;
  bool software_ = false;
  glm::vec2 size_{0, 0};
  platform::GpuTexture* texture_ = nullptr;  // of the current batch
  Blend blend_ = Blend::Over;       // of the current batch
  std::vector<platform::GpuVertex> vertices_;
  std::vector<int> indices_;
  std::vector<int> softwareIndices_;
  // Working memory kept between calls, so drawing a frame does not allocate.
  TriMesh scratch_;  // the primitive being built
  std::vector<std::uint64_t> edgeScratch_;
  std::vector<glm::vec3> rimNormals_;  // per point: sum of its rim edges' outward normals, and their count
  std::vector<int> rimOuter_;          // per point: index of its outer rim vertex
  std::vector<Rgba> glowColours_;
  TriMesh glowRing_;
  StrokeScratch strokeScratch_;
  std::vector<glm::vec2> pathScratch_;
  CanvasStats stats_;
};

}  // namespace render
