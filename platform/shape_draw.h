#pragma once
// Drawing data-defined shapes with the canvas.
#include <glm/glm.hpp>

#include "platform/canvas.h"
#include "platform/rgba.h"
#include "platform/shape.h"
#include "platform/xform.h"

namespace platform {

// Draws `shape` placed in the world by `world` (local to world) and seen
// through `worldToPixel` (world to canvas pixels, homogeneous, e.g.
// PixelFromNdc * projection * view), so a shape turned in 3D foreshortens.
// Tinted primitives are multiplied by `tint`; the tint's alpha fades the
// whole shape.
void DrawShape(Canvas& canvas, const Shape& shape, const glm::mat4& world, const glm::mat4& worldToPixel,
               Rgba tint = {});

// Flat placement straight into canvas pixels, for UI icons and panels.
void DrawShape(Canvas& canvas, const Shape& shape, const Xform& toPixels, Rgba tint = {});

}  // namespace platform
