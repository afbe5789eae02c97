#pragma once
// Turning outlines into triangles, in whatever 2D space the caller works in.
// The canvas maps the points to pixels afterwards, so everything here is
// plain geometry and knows nothing about colours or renderers.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace render {

// An edge of the mesh's outline: it belongs to one triangle only, whose
// third corner is `inside`. The canvas feathers these edges.
struct RimEdge {
  int a, b, inside;
};

// Triangles as a point list and indices into it, three per triangle, and
// (once FindRim has run) the edges of its outline.
struct TriMesh {
  std::vector<glm::vec2> points;
  std::vector<int> indices;
  std::vector<RimEdge> rim;
  // Once PrepareRim has run (on meshes kept from frame to frame): the
  // points on the rim in order, each one's offset in from the outline to
  // the rim's inner edge for a map that keeps angles (its outer edge lies
  // as far out), in pixels before the map's rotation; and the rim's
  // triangles, where index points.size() + k is rimPoints[k]'s outer twin.
  std::vector<int> rimPoints;
  std::vector<glm::vec2> rimOffsets;
  std::vector<int> rimIndices;
  float shortestRimEdge = 0;  // in the mesh's units
  void Clear() {
    points.clear();
    indices.clear();
    rim.clear();
    rimPoints.clear();
    rimOffsets.clear();
    rimIndices.clear();
  }
};

// Fills `mesh.rim` with the edges that only one triangle uses: the outline,
// holes included. Triangles must share their inner edges' points by index
// (everything below does). `scratch` is working memory, kept by the caller
// so a frame does not allocate.
void FindRim(TriMesh& mesh, std::vector<std::uint64_t>& scratch);

// The same for a mesh that is one fan round its first point (as AddEllipse
// and AddRoundedBox make them, alone in the mesh): the same edges in the
// same order, without sorting. False, and no rim, for a mesh that is not.
bool FanRim(TriMesh& mesh);

// How far a rim point moves out of the mesh (half a pixel's feather at
// unit scale), from the sum of its edges' unit normals (xy) and their count
// (z): the mitred corner, held to twice the feather at sharp corners.
glm::vec2 RimOffset(const glm::vec3& normalSum);

// Works out the rim's offsets once (see TriMesh), so a map that keeps
// angles (turns, mirrors and scales alike in x and y) places the rim with
// a multiply a point instead of the rim's normals worked out again.
void PrepareRim(TriMesh& mesh);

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

// Working memory of AddStroke, kept by callers that stroke every frame.
struct StrokeScratch {
  // Where a segment's sides and middle start and end (left is the +90° side).
  struct Ends {
    int startLeft, startCentre, startRight, endLeft, endCentre, endRight;
  };
  std::vector<glm::vec2> points, directions;
  std::vector<float> lengths;
  std::vector<Ends> ends;
};
void AddStroke(TriMesh& out, std::span<const glm::vec2> points, float width, bool closed, int circleSegments,
               StrokeScratch& scratch);

}  // namespace render
