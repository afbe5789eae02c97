/*
 * Draws a shape's primitives in list order, so later ones cover earlier ones. The world version
 * derives a transform for each depth, the flat version uses one for all, and both pass it to
 * DrawPrimitive.
 */
#include "platform/shape_draw.h"

#include <functional>

namespace platform {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

void DrawPrimitive(Canvas& canvas, const ShapePrimitive& p, const Xform& toPixels, Rgba tint) {
  Rgba colour = p.tint ? p.colour * tint : p.colour;
  // An untinted primitive keeps its own colour but still fades with the shape: alpha 0.8 under a
  // tint alpha of 0.5 gives 0.4.
  if (!p.tint) colour.a *= tint.a;
  switch (p.kind) {
    case PrimitiveKind::Circle:
      canvas.FillCircle(toPixels, p.centre, p.radii.x, colour);
      break;
    case PrimitiveKind::Ellipse:
      // The rightmost transform applies first, so the ellipse turns about its own centre and is
      // then moved into place.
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

void DrawShape(Canvas& canvas, const Shape& shape, const glm::mat4& world, const glm::mat4& worldToPixel, Rgba tint) {
  // Each depth is its own plane; most shapes use one or two.
  bool first = true;
  float planeZ = 0;
  Xform plane(1.0f);
  for (const ShapePrimitive& p : shape.primitives) {
    // The plane is rebuilt only when the depth differs from the previous primitive's. `first` is
    // needed because a leading primitive at depth 0 would otherwise match planeZ and be drawn with
    // the identity.
    if (first || p.z != planeZ) {
      plane = PlaneToPixels(worldToPixel, world, p.z);
      planeZ = p.z;
      first = false;
    }
    DrawPrimitive(canvas, p, plane, tint);
  }
}

void DrawShape(Canvas& canvas, const Shape& shape, const Xform& toPixels, Rgba tint) {
  for (const ShapePrimitive& p : shape.primitives) DrawPrimitive(canvas, p, toPixels, tint);
}

}  // namespace platform
