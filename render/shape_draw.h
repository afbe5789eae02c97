#pragma once
// Drawing data-defined shapes with the canvas.
#include <glm/glm.hpp>

#include "render/canvas.h"
#include "render/rgba.h"
#include "render/shape.h"
#include "render/shape_meshes.h"
#include "render/xform.h"

namespace render {

// Draws `shape` placed in the world by `world` (local to world) and seen
// through `worldToPixel` (world to canvas pixels, homogeneous, e.g.
// PixelFromNdc * projection * view), so a shape turned in 3D foreshortens.
// Tinted primitives are multiplied by `tint`; the tint's alpha fades the
// whole shape. `light` (the scene's light colour) multiplies every
// primitive, tinted or not, so a dim scene darkens eyes and highlights too.
// With `slotTints` (kShapeMaterialSlots colours, the renderer's material
// slots), a tinted primitive takes the colour of the slot it names instead.
// The triangles come from (and are kept in) `meshes`.
void DrawShape(Canvas& canvas, ShapeMeshes& meshes, const Shape& shape, const glm::mat4& world,
               const glm::mat4& worldToPixel, Rgba tint = {}, Rgba light = {}, const Rgba* slotTints = nullptr);

// Flat placement straight into canvas pixels.
void DrawShape(Canvas& canvas, ShapeMeshes& meshes, const Shape& shape, const Xform& toPixels, Rgba tint = {});

// Stretches `shape` (its `bounds`, see BoundsOf) to fill the canvas box from
// `lo` (top-left) to `hi`. Round things stay round: circles, box corners and
// stroke widths scale by the smaller of the two stretch factors, so a button
// face made wider than drawn keeps its round corners.
void DrawShapeInBox(Canvas& canvas, const Shape& shape, const ShapeBounds& bounds, glm::vec2 lo, glm::vec2 hi,
                    Rgba tint = {});

}  // namespace render
