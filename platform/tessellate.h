#pragma once
// Turning outlines into triangles, in whatever 2D space the caller works in.
// The canvas maps the points to pixels afterwards, so everything here is
// plain geometry and knows nothing about colours or renderers.
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// Triangles as a point list and indices into it, three per triangle.
struct TriMesh {
  std::vector<glm::vec2> points;
  std::vector<int> indices;
  void Clear() {
    points.clear();
    indices.clear();
  }
};

// Segments for a full circle of `pixelRadius` on screen: enough that the
// flat sides stay within a third of a pixel of the true curve.
int CircleSegments(float pixelRadius);

// Axis-aligned ellipse as a fan; `segments` from CircleSegments.
void AddEllipse(TriMesh& out, glm::vec2 centre, glm::vec2 radii, int segments);

// Box from `lo` to `hi` with round corners of `radius` (clamped to half the
// shorter side); `circleSegments` as for a full circle of that radius.
void AddRoundedBox(TriMesh& out, glm::vec2 lo, glm::vec2 hi, float radius, int circleSegments);

// Any simple polygon, by ear clipping.
void AddPolygon(TriMesh& out, std::span<const glm::vec2> outline);

// A polyline `width` wide with round joins and round caps (none when
// `closed`). Translucent strokes stay even: the join pieces meet the
// segments edge to edge instead of overlapping them, except at turns too
// sharp for the neighbouring segments' length. A single point draws a dot.
void AddStroke(TriMesh& out, std::span<const glm::vec2> points, float width, bool closed, int circleSegments);

}  // namespace platform
