#include "render/tessellate.h"

#include <algorithm>
#include <cmath>

#include "render/triangulate.h"

namespace render {
namespace {

constexpr float kPi = 3.14159265358979f;
// How far a flat side may stray from the true curve, in pixels.
constexpr float kCurveTolerance = 0.3f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
glm::vec2 Left(glm::vec2 d) { return {-d.y, d.x}; }
// A fixed rotation, applied step by step round an arc: one sine and cosine
// per curve instead of one per point (the drift over a full circle of 256
// steps stays far below a pixel).
struct Turn {
  explicit Turn(float radians) : c(std::cos(radians)), s(std::sin(radians)) {}
  glm::vec2 operator()(glm::vec2 v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
  float c, s;
};

int AddPoint(TriMesh& out, glm::vec2 p) {
  out.points.push_back(p);
  return static_cast<int>(out.points.size()) - 1;
}

void AddTriangle(TriMesh& out, int a, int b, int c) {
  out.indices.push_back(a);
  out.indices.push_back(b);
  out.indices.push_back(c);
}

// Fan of triangles around `centre` over the arc that starts at `from`
// (given as a point index, its offset from the centre is `radius`) and turns
// by `sweep` radians; the arc's last point is `to` if given, else a new one.
void AddArcFan(TriMesh& out, int centre, int from, int to, glm::vec2 radius, float sweep, int circleSegments) {
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * circleSegments)));
  const glm::vec2 c = out.points[centre];
  const Turn step(sweep / steps);
  glm::vec2 arm = radius;
  int previous = from;
  for (int j = 1; j <= steps; ++j) {
    arm = step(arm);
    const int next = (j == steps && to >= 0) ? to : AddPoint(out, c + arm);
    AddTriangle(out, centre, previous, next);
    previous = next;
  }
}

}  // namespace

void FindRim(TriMesh& mesh, std::vector<std::uint64_t>& scratch) {
  // Each edge as (lower index, higher index, position in the index list):
  // sorted, an edge used twice sits next to its twin.
  mesh.rim.clear();
  scratch.clear();
  const std::vector<int>& idx = mesh.indices;
  if (mesh.points.size() >= (size_t(1) << 20) || idx.size() >= (size_t(1) << 24)) return;  // too big to pack: no rim
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    for (size_t k = 0; k < 3; ++k) {
      const auto a = static_cast<std::uint64_t>(idx[t + k]), b = static_cast<std::uint64_t>(idx[t + (k + 1) % 3]);
      const std::uint64_t lo = std::min(a, b), hi = std::max(a, b);
      scratch.push_back(lo << 44 | hi << 24 | (t + k));
    }
  }
  std::sort(scratch.begin(), scratch.end());
  constexpr std::uint64_t kEdge = ~((std::uint64_t(1) << 24) - 1);
  for (size_t i = 0; i < scratch.size();) {
    size_t j = i + 1;
    while (j < scratch.size() && (scratch[j] & kEdge) == (scratch[i] & kEdge)) ++j;
    if (j == i + 1) {
      const size_t at = scratch[i] & ~kEdge, t = at - at % 3, k = at % 3;
      mesh.rim.push_back({idx[at], idx[t + (k + 1) % 3], idx[t + (k + 2) % 3]});
    }
    i = j;
  }
}

bool FanRim(TriMesh& mesh) {
  mesh.rim.clear();
  const int n = static_cast<int>(mesh.points.size());
  if (n < 3 || mesh.indices.size() != static_cast<size_t>(3 * (n - 2)) || mesh.indices[0] != 0) return false;
  // Edges (0, 1) and (n - 1, 0) come first, as sorted by their lower point.
  mesh.rim.push_back({0, 1, 2});
  mesh.rim.push_back({n - 1, 0, n - 2});
  for (int i = 1; i + 1 < n; ++i) mesh.rim.push_back({i, i + 1, 0});
  return true;
}

glm::vec2 RimOffset(const glm::vec3& normalSum) {
  constexpr float kMiterLimit = 2;
  const glm::vec2 s(normalSum);
  const float squared = glm::dot(s, s);
  glm::vec2 offset(0);
  if (squared > 1e-6f) {
    offset = s * (normalSum.z / squared);
    const float length = glm::length(offset);
    if (length > kMiterLimit) offset *= kMiterLimit / length;
  }
  return offset * 0.5f;
}

void PrepareRim(TriMesh& mesh) {
  mesh.rimPoints.clear();
  mesh.rimOffsets.clear();
  mesh.rimIndices.clear();
  mesh.shortestRimEdge = 0;
  if (mesh.rim.empty()) return;
  // As the canvas does in pixels (Canvas::AddRim): each outline point moves
  // half a pixel in along the mean of its edges' outward normals, the miter
  // lengthened at corners within a limit at sharp tips.
  const size_t n = mesh.points.size();
  std::vector<glm::vec3> sums(n, glm::vec3(0));
  float shortest = -1;
  for (const RimEdge& e : mesh.rim) {
    const glm::vec2 a = mesh.points[e.a], d = mesh.points[e.b] - a;
    const float length = glm::length(d);
    if (!(length > 0)) continue;
    shortest = shortest < 0 ? length : std::min(shortest, length);
    glm::vec2 normal = glm::vec2(-d.y, d.x) / length;
    if (glm::dot(normal, mesh.points[e.inside] - a) > 0) normal = -normal;
    sums[e.a] += glm::vec3(normal, 1);
    sums[e.b] += glm::vec3(normal, 1);
  }
  if (shortest < 0) return;
  std::vector<int> twin(n, -1);
  for (size_t i = 0; i < n; ++i) {
    if (sums[i].z == 0) continue;
    twin[i] = static_cast<int>(n + mesh.rimPoints.size());
    mesh.rimPoints.push_back(static_cast<int>(i));
    mesh.rimOffsets.push_back(RimOffset(sums[i]));
  }
  for (const RimEdge& e : mesh.rim) {
    const int oa = twin[static_cast<size_t>(e.a)], ob = twin[static_cast<size_t>(e.b)];
    if (oa < 0 || ob < 0) continue;
    mesh.rimIndices.insert(mesh.rimIndices.end(), {e.a, e.b, ob, e.a, ob, oa});
  }
  mesh.shortestRimEdge = shortest;
}

int CircleSegments(float pixelRadius) {
  if (!(pixelRadius > kCurveTolerance * 2)) return 6;
  const int n = static_cast<int>(std::ceil(kPi / std::acos(1.0f - kCurveTolerance / pixelRadius)));
  return std::clamp(n, 6, 256);
}

void AddEllipse(TriMesh& out, glm::vec2 centre, glm::vec2 radii, int segments) {
  segments = std::max(segments, 3);
  const int first = static_cast<int>(out.points.size());
  const Turn step(2 * kPi / segments);
  glm::vec2 unit{1, 0};
  for (int i = 0; i < segments; ++i) {
    out.points.push_back(centre + radii * unit);
    unit = step(unit);
  }
  for (int i = 1; i + 1 < segments; ++i) AddTriangle(out, first, first + i, first + i + 1);
}

void AddRoundedBox(TriMesh& out, glm::vec2 lo, glm::vec2 hi, float radius, int circleSegments) {
  const glm::vec2 size = glm::abs(hi - lo);
  lo = glm::min(lo, hi);
  hi = lo + size;
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  const int first = static_cast<int>(out.points.size());
  if (radius <= 0) {
    out.points.insert(out.points.end(), {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
  } else {
    const int steps = std::max(1, (circleSegments + 3) / 4);
    const glm::vec2 centres[4] = {{hi.x - radius, lo.y + radius},
                                  {hi.x - radius, hi.y - radius},
                                  {lo.x + radius, hi.y - radius},
                                  {lo.x + radius, lo.y + radius}};
    const Turn step(kPi * 0.5f / steps);
    const glm::vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // -90°, 0°, 90°, 180°
    for (int corner = 0; corner < 4; ++corner) {
      glm::vec2 unit = starts[corner];
      for (int j = 0; j <= steps; ++j) {
        out.points.push_back(centres[corner] + radius * unit);
        unit = step(unit);
      }
    }
  }
  const int count = static_cast<int>(out.points.size()) - first;
  for (int i = 1; i + 1 < count; ++i) AddTriangle(out, first, first + i, first + i + 1);
}

void AddPolygon(TriMesh& out, std::span<const glm::vec2> outline) {
  const int first = static_cast<int>(out.points.size());
  out.points.insert(out.points.end(), outline.begin(), outline.end());
  Triangulate(outline, first, out.indices);
}

void AddStroke(TriMesh& out, std::span<const glm::vec2> input, float width, bool closed, int circleSegments) {
  StrokeScratch scratch;
  AddStroke(out, input, width, closed, circleSegments, scratch);
}

void AddStroke(TriMesh& out, std::span<const glm::vec2> input, float width, bool closed, int circleSegments,
               StrokeScratch& scratch) {
  const float h = width * 0.5f;
  if (!(h > 0) || input.empty()) return;

  // Repeated points have no direction; drop them.
  std::vector<glm::vec2>& p = scratch.points;
  p.clear();
  for (const glm::vec2& q : input) {
    if (p.empty() || glm::length(q - p.back()) > h * 1e-4f) p.push_back(q);
  }
  if (closed && p.size() > 1 && glm::length(p.front() - p.back()) <= h * 1e-4f) p.pop_back();
  if (p.size() == 1) {
    AddEllipse(out, p[0], {h, h}, circleSegments);
    return;
  }
  if (p.size() == 2) closed = false;

  const int n = static_cast<int>(p.size());
  const int segmentCount = closed ? n : n - 1;
  std::vector<glm::vec2>& dir = scratch.directions;
  std::vector<float>& len = scratch.lengths;
  dir.resize(segmentCount);
  len.resize(segmentCount);
  for (int s = 0; s < segmentCount; ++s) {
    const glm::vec2 d = p[(s + 1) % n] - p[s];
    len[s] = glm::length(d);
    dir[s] = d / len[s];
  }

  // Where each segment's sides and middle start and end. Splitting every
  // segment down its middle means each piece meets its neighbours along
  // whole edges: a join fan around the middle point then leaves no
  // T-junction, which rasterisers turn into pinholes and seams.
  using Ends = StrokeScratch::Ends;
  std::vector<Ends>& ends = scratch.ends;
  ends.assign(segmentCount, Ends{});

  for (int k = 0; k < n; ++k) {
    const bool first = k == 0, last = k == n - 1;
    const glm::vec2 c = p[k];
    const int centre = AddPoint(out, c);
    if (!closed && (first || last)) {
      const int s = first ? 0 : segmentCount - 1;
      const glm::vec2 nl = Left(dir[s]) * h;
      const int left = AddPoint(out, c + nl), right = AddPoint(out, c - nl);
      if (first) {
        ends[s].startLeft = left, ends[s].startCentre = centre, ends[s].startRight = right;
        AddArcFan(out, centre, left, right, nl, kPi, circleSegments);
      } else {
        ends[s].endLeft = left, ends[s].endCentre = centre, ends[s].endRight = right;
        AddArcFan(out, centre, right, left, -nl, kPi, circleSegments);
      }
      continue;
    }

    const int a = (k + segmentCount - 1) % segmentCount, b = k % segmentCount;
    ends[a].endCentre = ends[b].startCentre = centre;
    const glm::vec2 na = Left(dir[a]), nb = Left(dir[b]);
    const float cross = Cross(dir[a], dir[b]);
    const float dot = glm::dot(dir[a], dir[b]);
    if (std::fabs(cross) < 1e-5f && dot > 0) {  // straight on: the segments share their ends
      const glm::vec2 nl = glm::normalize(na + nb) * h;
      const int left = AddPoint(out, c + nl), right = AddPoint(out, c - nl);
      ends[a].endLeft = ends[b].startLeft = left;
      ends[a].endRight = ends[b].startRight = right;
      continue;
    }
    // A U-turn has no inside; either side gets the half-round end.
    const float turn = cross == 0 ? kPi : std::atan2(cross, dot);
    const float side = turn > 0 ? 1.0f : -1.0f;  // +1: the inside of the turn is on the left

    const int outerA = AddPoint(out, c - side * na * h);
    const int outerB = AddPoint(out, c - side * nb * h);
    // Inside the turn both segments end where their inner sides cross, if
    // that point lies well within both segments; the round outside is a fan.
    int innerA = -1, innerB = -1;
    if (dot > -0.999f) {
      const glm::vec2 miter = glm::normalize(na + nb);
      const glm::vec2 inner = c + side * miter * (h / glm::dot(miter, na));
      if (glm::dot(inner - c, -dir[a]) <= len[a] * 0.5f && glm::dot(inner - c, dir[b]) <= len[b] * 0.5f)
        innerA = innerB = AddPoint(out, inner);
    }
    if (innerA < 0) {  // too sharp for these short segments: let the inner sides overlap
      innerA = AddPoint(out, c + side * na * h);
      innerB = AddPoint(out, c + side * nb * h);
    }
    AddArcFan(out, centre, outerA, outerB, out.points[outerA] - c, turn, circleSegments);
    if (side > 0) {
      ends[a].endLeft = innerA, ends[a].endRight = outerA;
      ends[b].startLeft = innerB, ends[b].startRight = outerB;
    } else {
      ends[a].endLeft = outerA, ends[a].endRight = innerA;
      ends[b].startLeft = outerB, ends[b].startRight = innerB;
    }
  }

  for (const Ends& e : ends) {
    AddTriangle(out, e.startLeft, e.startCentre, e.endCentre);
    AddTriangle(out, e.startLeft, e.endCentre, e.endLeft);
    AddTriangle(out, e.startCentre, e.startRight, e.endRight);
    AddTriangle(out, e.startCentre, e.endRight, e.endCentre);
  }
}

}  // namespace render
