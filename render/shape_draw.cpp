/*
 * Turns a shape's primitives into canvas fills, in the order the shape lists them. Both DrawShape
 * overloads pass kept triangles from ShapeMeshes to FillMesh; DrawShapeInBox calls the canvas's
 * own fills instead, since its stretch may be uneven and radii and widths must scale apart from
 * positions. ColourOf settles the colour on each path.
 */
#include "render/shape_draw.h"

#include <algorithm>
#include <vector>

namespace render {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// An untinted primitive takes just the tint's alpha: 0.8 under a tint of 0.5 gives 0.4. The light
// goes in with alpha 1, so it cannot fade anything.
Rgba ColourOf(const ShapePrimitive& p, Rgba tint, Rgba light = {}, const Rgba* slotTints = nullptr) {
  const Rgba own = slotTints && p.tint ? slotTints[p.material] : tint;
  Rgba colour = p.tint ? p.colour * own : p.colour;
  if (!p.tint) colour.a *= tint.a;
  return colour * WithAlpha(light, 1);
}

void DrawPrimitive(Canvas& canvas, const ShapePrimitive& p, const Xform& toPixels, Rgba tint, Rgba light = {}) {
  const Rgba colour = ColourOf(p, tint, light);
  switch (p.kind) {
    case PrimitiveKind::Circle:
      canvas.FillCircle(toPixels, p.centre, p.radii.x, colour);
      break;
    case PrimitiveKind::Ellipse:
      // Read right to left: turned about its own centre, then moved, then mapped. Moving first
      // would swing it round the shape's origin.
      canvas.FillEllipse(toPixels * Translate2D(p.centre) * Rotate2D(p.rotation * kDegrees), {0, 0}, p.radii, colour);
      break;
    case PrimitiveKind::Box:
      canvas.FillRoundedBox(toPixels * Translate2D(p.centre) * Rotate2D(p.rotation * kDegrees), -p.size * 0.5f,
                            p.size * 0.5f, p.cornerRadius, colour);
      break;
    case PrimitiveKind::Polygon:
      canvas.FillTriangles(toPixels, p.points, p.triangles, colour);
      break;
    case PrimitiveKind::Stroke:
      canvas.Stroke(toPixels, p.points, p.width, colour, p.closed);
      break;
  }
}

}  // namespace

void DrawShape(Canvas& canvas, ShapeMeshes& meshes, const Shape& shape, const glm::mat4& world,
               const glm::mat4& worldToPixel, Rgba tint, Rgba light, const Rgba* slotTints) {
  // Each depth is its own plane; most shapes use one or two.
  bool first = true;
  float planeZ = 0;
  Xform plane(1.0f);
  for (const ShapePrimitive& p : shape.primitives) {
    // Without `first`, a real depth of 0 would match the initial planeZ and draw through the
    // identity. Only the previous depth is remembered, so depths 0, 1, 0 work out three maps.
    if (first || p.z != planeZ) {
      plane = PlaneToPixels(worldToPixel, world, p.z);
      planeZ = p.z;
      first = false;
    }
    canvas.FillMesh(plane, meshes.For(p, plane), ColourOf(p, tint, light, slotTints));
  }
}

void DrawShape(Canvas& canvas, ShapeMeshes& meshes, const Shape& shape, const Xform& toPixels, Rgba tint) {
  for (const ShapePrimitive& p : shape.primitives) canvas.FillMesh(toPixels, meshes.For(p, toPixels), ColourOf(p, tint));
}

void DrawShapeInBox(Canvas& canvas, const Shape& shape, const ShapeBounds& bounds, glm::vec2 lo, glm::vec2 hi,
                    Rgba tint) {
  // Keeps a shape with no width or height from dividing by zero.
  const glm::vec2 extent = glm::max(bounds.max - bounds.min, glm::vec2(1e-6f));
  const glm::vec2 stretch = (hi - lo) / extent;
  // Bounds of 2 by 1 in a 200 by 50 box stretch by 100 and 50; round is 50, so a circle of radius
  // 0.5 gets 25 pixels.
  const float round = std::min(stretch.x, stretch.y);
  // Shape y is up, canvas y is down: the shape's top edge goes to lo.y.
  const Xform toPixels = Translate2D({lo.x - bounds.min.x * stretch.x, lo.y + bounds.max.y * stretch.y}) *
                         Scale2D({stretch.x, -stretch.y});
  for (const ShapePrimitive& p : shape.primitives) {
    const Rgba colour = ColourOf(p, tint);
    switch (p.kind) {
      case PrimitiveKind::Circle:
        canvas.FillCircle(Apply(toPixels, p.centre), p.radii.x * round, colour);
        break;
      case PrimitiveKind::Box:
        if (p.rotation == 0) {
          // Sized by the positive stretch, not the flipped map, so centre - half stays the
          // top-left corner.
          const glm::vec2 centre = Apply(toPixels, p.centre), half = p.size * stretch * 0.5f;
          canvas.FillRoundedBox(centre - half, centre + half, p.cornerRadius * round, colour);
        } else {
          DrawPrimitive(canvas, p, toPixels, tint);
        }
        break;
      case PrimitiveKind::Stroke:
        canvas.StrokeMapped(toPixels, p.points, p.width * round, colour, p.closed);
        break;
      case PrimitiveKind::Ellipse:
      case PrimitiveKind::Polygon:
        DrawPrimitive(canvas, p, toPixels, tint);
        break;
    }
  }
}

}  // namespace render
