#pragma once
// The drawing device under the canvas and the text: batches of triangles
// with a colour at every corner (textured or not), the blend they are drawn
// with, a clip box, and textures to draw glyphs from. The window makes one
// over its renderer; what draws through it sees no more of the device than
// this.
//
// Positions are canvas pixels (top-left origin, y down); texture
// coordinates run 0..1 across a texture.
#include <cstdint>
#include <span>

namespace platform {

struct GpuPoint {
  float x = 0, y = 0;
};

// Straight (not premultiplied) alpha, 0..255 a channel.
struct GpuColour {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct GpuVertex {
  GpuPoint position;
  GpuColour colour;
  GpuPoint uv;
};

// How a batch lands on what is drawn: Copy replaces it (for triangles that
// are opaque anyway, which blending only slows down), Over blends straight
// alpha, Add brightens and never darkens.
enum class GpuBlend { Copy, Over, Add };

// A box of whole pixels (canvas pixels or texels).
struct GpuRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// A texture the device made; only that device may draw from or destroy it.
class GpuTexture;

class Gpu {
 public:
  virtual ~Gpu() = default;

  // Whether the device draws on the processor (the headless windows of the
  // tests and screenshots): the canvas then sends its batches in a form that
  // one draws faster and exactly.
  virtual bool Software() const = 0;

  // Draws `indices` (three a triangle) into `vertices`, sampling `texture`
  // (none: the vertex colours alone) modulated by the vertex colour.
  virtual void DrawTriangles(GpuTexture* texture, GpuBlend blend, std::span<const GpuVertex> vertices,
                             std::span<const int> indices) = 0;

  // What follows is drawn only inside `clip`, until ClearClip.
  virtual void SetClip(const GpuRect& clip) = 0;
  virtual void ClearClip() = 0;

  // A `size` × `size` RGBA texture, blended over and filtered linearly when
  // drawn; what it holds before UpdateTexture is undefined. Null if the
  // device cannot make one.
  virtual GpuTexture* CreateTexture(int size) = 0;
  // Writes the rows of `rgba` (`pitch` bytes apart) into `area` of `texture`.
  virtual void UpdateTexture(GpuTexture* texture, const GpuRect& area, const std::uint8_t* rgba, int pitch) = 0;
  virtual void DestroyTexture(GpuTexture* texture) = 0;
};

}  // namespace platform
