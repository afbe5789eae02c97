/*
 * Runs Triangulate on a table of outlines and checks the indices it returns with geometry worked
 * out here: triangle count, winding, centroid position and summed area. Two smaller tests cover
 * the index offset with too few points, and an outline that crosses itself, where only the bounds
 * of the result are checked.
 */
#include "render/triangulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {

using namespace ::render;
namespace {

// For two edges leaving one corner this is twice the triangle's signed area, so (1, 0) and (0, 1)
// give 1 and swapping them gives -1.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Even-odd test: counts the sides crossed by a ray going right from p. j starts at the last point
// so the closing side is included, and a level side fails the first condition, so the division
// never sees zero.
bool Inside(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  }
  return in;
}

struct Case {
  std::string name;
  std::vector<glm::vec2> outline;
  bool straightSides;  // corners on a straight side may or may not get a triangle
};

// Alternates radii 1 and 0.45 over twice as many points as spikes; negating the angle reverses the
// winding.
std::vector<glm::vec2> Star(int spikes, bool clockwise) {
  std::vector<glm::vec2> out;
  for (int i = 0; i < spikes * 2; ++i) {
    const float a = 3.14159265f * i / spikes * (clockwise ? -1.0f : 1.0f);
    const float r = i % 2 ? 0.45f : 1.0f;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

// A cover is exact when the triangles add up to the polygon's area, none is
// turned over, and each lies inside the polygon.
TEST(Triangulate, CoversSimplePolygonsExactly) {
  const std::vector<Case> cases = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
      {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, false},
      {"L shape clockwise", {{0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}, {0, 0}}, false},
      {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, false},
      {"star", Star(12, false), false},
      {"star clockwise", Star(7, true), false},
      {"square with a point on one side", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
      {"thin sliver", {{0, 0}, {100, 0}, {100, 0.01f}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> indices;
    Triangulate(c.outline, 0, indices);
    // A simple outline of n corners splits into n - 2 triangles: the six-cornered L shape gives 4,
    // so 12 indices.
    const size_t most = (c.outline.size() - 2) * 3;
    if (c.straightSides) {
      ASSERT_LE(indices.size(), most);
    } else {
      ASSERT_EQ(indices.size(), most);
    }
    const float area = std::fabs(SignedArea2(c.outline)) * 0.5f;
    // Multiplying by the outline's own sign makes correctly wound triangles positive for clockwise
    // outlines too.
    const float orientation = SignedArea2(c.outline) > 0 ? 1.0f : -1.0f;
    float covered = 0;
    for (size_t t = 0; t < indices.size(); t += 3) {
      const glm::vec2 a = c.outline[indices[t]], b = c.outline[indices[t + 1]], d = c.outline[indices[t + 2]];
      const float twice = Cross(b - a, d - a) * orientation;
      EXPECT_GE(twice, 0) << "triangle " << t / 3 << " is turned over";
      covered += twice * 0.5f;
      EXPECT_TRUE(Inside(c.outline, (a + b + d) / 3.0f)) << "triangle " << t / 3 << " lies outside";
    }
    EXPECT_NEAR(covered, area, area * 1e-4f);
  }
}

TEST(Triangulate, OffsetsIndicesAndIgnoresTooFewPoints) {
  std::vector<int> indices;
  const std::vector<glm::vec2> two = {{0, 0}, {1, 1}};
  Triangulate(two, 0, indices);
  EXPECT_TRUE(indices.empty());

  const std::vector<glm::vec2> triangle = {{0, 0}, {1, 0}, {0, 1}};
  Triangulate(triangle, 10, indices);
  ASSERT_EQ(indices.size(), 3u);
  for (const int i : indices) {
    EXPECT_GE(i, 10);
    EXPECT_LE(i, 12);
  }
}

TEST(Triangulate, SelfIntersectingOutlineEndsWithoutHanging) {
  // The first and third sides cross at (1, 1) and the two lobes' signed areas cancel to zero, so
  // the outline has no winding to follow.
  const std::vector<glm::vec2> bowtie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  std::vector<int> indices;
  Triangulate(bowtie, 0, indices);
  EXPECT_LE(indices.size(), 6u);
  for (const int i : indices) EXPECT_LT(i, 4);
}

}  // namespace
}  // namespace platform
