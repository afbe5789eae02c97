/*
 * Draws shapes through the canvas into a headless window, reads the picture back and checks its
 * pixels, or the canvas's counters, against what geometry and alpha predict. A picture test begins
 * a frame, draws on the canvas it gets and reads the pixels; a counting test flushes before it
 * looks at the counters. The distance functions describe the shapes a second time, independently
 * of the canvas, so coverage can be judged without a stored picture. The last tests set two ways
 * of working out a mesh's rim against each other. Colours go in as 0 to 1 and come back as 0 to
 * 255, with y running down from the top.
 */
#include "render/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "headless.h"

namespace platform {

using namespace ::render;
namespace {

using testing::At;
using testing::Near;
using testing::Pixel;
using testing::Show;

// A frame begun uncleared under an opaque sky is the frame begun cleared:
// nothing of the frame before shows through.
TEST(Canvas, AFrameCoveredByItsSkyNeedsNoClearing) {
  auto window = testing::OpenHeadless(48, 64);
  auto draw = [](Canvas& canvas) {
    canvas.FillVerticalGradient({0.2f, 0.5f, 0.9f, 1}, {0.9f, 0.8f, 0.5f, 1});
    canvas.FillRoundedBox({8, 8}, {28, 40}, 3, {1, 1, 1, 0.4f});
  };
  draw(window->BeginFrame({0, 0, 0, 1}));
  const Image cleared = window->ReadPixels();
  // Red clearing and a green box over the whole window leave a picture unlike the sky, so a pixel
  // the next frame misses shows up in the comparison.
  Canvas& leftover = window->BeginFrame({1, 0, 0, 1});
  leftover.FillRoundedBox({0, 0}, {48, 64}, 0, {0, 1, 0, 1});
  // The picture itself is not needed; reading it back makes sure the green is really drawn before
  // the covered frame begins.
  window->ReadPixels();
  draw(window->BeginCoveredFrame());
  const Image covered = window->ReadPixels();
  EXPECT_EQ(covered.rgba, cleared.rgba);
}

TEST(Canvas, OpaqueAndTranslucentFillsBlendAsTheirAlphaSays) {
  auto window = testing::OpenHeadless(64, 64);
  Canvas& canvas = window->BeginFrame({0, 0, 1, 1});
  canvas.FillRoundedBox({8, 8}, {28, 28}, 3, {1, 0, 0, 1});
  canvas.FillRoundedBox({36, 36}, {56, 56}, 3, {1, 1, 1, 0.3f});
  canvas.FillRoundedBox({20, 20}, {34, 34}, 0, {1, 1, 1, 0.3f});  // partly over the red one
  canvas.FillRoundedBox({48, 48}, {54, 54}, 0, {0, 1, 0, 1});      // opaque over see-through
  const Image image = window->ReadPixels();
  testing::Keep(image, "blend");
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);

  struct Probe {
    const char* what;
    int x, y;
    Pixel want;
  };
  // 30% white adds 0.3 × 255 = 76.5, so about 77, to a channel that was 0 and leaves a full one at
  // 255. Pixel 24, 24 lies where the box from 20 to 34 overlaps the red one, which ends at 28;
  // pixel 31, 31 is in the same box but past the red.
  const Probe probes[] = {
      {"background", 60, 4, {0, 0, 255}},
      {"opaque red", 12, 12, {255, 0, 0}},
      {"30% white over blue", 42, 42, {77, 77, 255}},
      {"opaque green over the white", 51, 51, {0, 255, 0}},
      {"30% white over red", 24, 24, {255, 77, 77}},
      {"30% white over blue, beside the red", 31, 31, {77, 77, 255}},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(Near(At(image, p.x, p.y), p.want, 3)) << p.what << ": " << Show(At(image, p.x, p.y));
  }
}

// Signed distance in pixels from a point to the edge of what was drawn:
// negative inside.
using Distance = std::function<float(glm::vec2)>;

// Projects p on the line through a and b and clamps to the ends, so past an end the distance is to
// that end point. From (0, 0) to (10, 0), the point (13, 4) gives t = 1.3, clamped to 1, and a
// distance of 5. The two ends must differ, as the squared length is the divisor.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// The distance to the nearest segment less half the width describes a stroke with round ends and
// round joins. The points are captured by copy because the returned function outlives the
// argument. It needs at least two points: one point has no segment, so the dot case below brings
// its own distance.
Distance ToPolyline(std::vector<glm::vec2> points, float width, bool closed) {
  return [=](glm::vec2 p) {
    float d = 1e9f;
    const size_t n = points.size();
    // An open line of three points runs i = 0, 1. Closing it adds i = 2, whose far end (2 + 1) % 3
    // wraps round to the first point.
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) d = std::min(d, SegmentDistance(p, points[i], points[(i + 1) % n]));
    return d - width * 0.5f;
  };
}

// Finds the side by counting how many edges a ray towards larger x crosses, odd meaning inside,
// which also holds for concave outlines. The size comes from the nearest edge.
Distance ToPolygon(std::vector<glm::vec2> outline) {
  return [=](glm::vec2 p) {
    bool inside = false;
    float d = 1e9f;
    // j trails i by one and starts at the last point, so the closing edge is measured too.
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      const glm::vec2 a = outline[i], b = outline[j];
      // Comparing with > on both ends counts a corner shared by two edges once and skips level
      // edges, which would otherwise divide by zero. In the arrow below, the ray from (70, 40)
      // crosses only the edge at x = 86: one flip, inside.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
      d = std::min(d, SegmentDistance(p, a, b));
    }
    return inside ? -d : d;
  };
}

// The two functions must describe the same shape in the same pixel coordinates; a change to one
// needs the same change to the other.
struct Coverage {
  std::string name;
  std::function<void(Canvas&)> draw;
  Distance distance;
};

// Every pixel clearly inside must be covered exactly once at 50% (a gap
// shows as black, a double layer as 75%), every pixel clearly outside must
// stay black.
TEST(Canvas, TranslucentPrimitivesCoverTheirAreaExactlyOnce) {
  const Rgba half = {1, 1, 1, 0.5f};
  const std::vector<glm::vec2> arrow = {{10, 40}, {50, 10}, {50, 28}, {86, 28}, {86, 52}, {50, 52}, {50, 86}};
  std::vector<glm::vec2> star;
  // Corners alternate between radius 42 and 16 every 22.5 degrees, which makes eight points with a
  // concave corner between neighbours.
  for (int i = 0; i < 16; ++i) {
    const float a = 3.14159265f * i / 8, r = i % 2 ? 16.0f : 42.0f;
    star.push_back({48 + r * std::cos(a), 48 + r * std::sin(a)});
  }
  const std::vector<glm::vec2> corner = {{15, 80}, {80, 80}, {80, 15}};
  const std::vector<glm::vec2> hairpin = {{10, 20}, {85, 48}, {10, 76}};
  const std::vector<glm::vec2> wiggle = {{8, 48}, {30, 48}, {40, 48}, {60, 56}, {88, 36}};
  const std::vector<glm::vec2> triangle = {{20, 20}, {80, 30}, {40, 80}};

  const std::vector<Coverage> cases = {
      {"circle", [&](Canvas& c) { c.FillCircle({48, 48}, 30, half); },
       [](glm::vec2 p) { return glm::length(p - glm::vec2(48, 48)) - 30; }},
      {"rounded box", [&](Canvas& c) { c.FillRoundedBox({10, 20}, {86, 76}, 15, half); },
       [](glm::vec2 p) {
         // The box has half sizes 38 and 28; adding the radius back measures from the centres of
         // the corner arcs. At the middle q is (-23, -13), so the result is 0 - 13 - 15 = -28, the
         // way to the top or bottom edge.
         const glm::vec2 q = glm::abs(p - glm::vec2(48, 48)) - glm::vec2(38, 28) + 15.0f;
         return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - 15;
       }},
      {"concave arrow", [&](Canvas& c) { c.FillPolygon(arrow, half); }, ToPolygon(arrow)},
      {"star", [&](Canvas& c) { c.FillPolygon(star, half); }, ToPolygon(star)},
      {"stroke, right-angle join", [&](Canvas& c) { c.Stroke(corner, 12, half); }, ToPolyline(corner, 12, false)},
      {"stroke, hairpin join", [&](Canvas& c) { c.Stroke(hairpin, 10, half); }, ToPolyline(hairpin, 10, false)},
      {"stroke, straight and gentle joins", [&](Canvas& c) { c.Stroke(wiggle, 9, half); }, ToPolyline(wiggle, 9, false)},
      {"closed stroke", [&](Canvas& c) { c.Stroke(triangle, 8, half, true); }, ToPolyline(triangle, 8, true)},
      {"dot", [&](Canvas& c) { c.Stroke(std::vector<glm::vec2>{{48, 48}}, 20, half); },
       [](glm::vec2 p) { return glm::length(p - glm::vec2(48, 48)) - 10; }},
  };

  auto window = testing::OpenHeadless(96, 96);
  for (const Coverage& c : cases) {
    SCOPED_TRACE(c.name);
    c.draw(window->BeginFrame({0, 0, 0, 1}));
    const Image image = window->ReadPixels();
    testing::Keep(image, "coverage " + c.name);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        // A pixel is judged at its centre, half a pixel in from its corner.
        const float d = c.distance({x + 0.5f, y + 0.5f});
        // Edge pixels are partly covered: the soft rim spans half a pixel each
        // side of the edge, and a pixel reaches another half pixel and more.
        if (std::fabs(d) < 1.5f) continue;
        // Half white over black is 128 where covered once; a second layer would give about 191,
        // far outside the tolerance of 3.
        const Pixel want = d < 0 ? Pixel{128, 128, 128} : Pixel{0, 0, 0};
        if (!Near(At(image, x, y), want, 3)) {
          // Only the first bad pixel is described, so one broken shape gives one short message and
          // a count.
          if (wrong++ == 0) first = Show(At(image, x, y)) + " at " + std::to_string(x) + ", " + std::to_string(y);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "first: " << first;
  }
}

// Without supersampling, edges are still smooth: going out across an edge
// that does not fall on a pixel boundary, the shade falls through a partly
// covered pixel to nothing. (SDL's software renderer places shades up to
// half a pixel off, so the probes only ask for the ramp, not its values.)
TEST(Canvas, EdgesAreSoftWithoutSupersampling) {
  auto window = testing::OpenHeadless(64, 64);
  Canvas& canvas = window->BeginFrame({0, 0, 0, 1});
  canvas.FillRoundedBox({10, 10}, {30.5f, 30.25f}, 0, {1, 1, 1, 1});
  canvas.FillCircle({44, 44}, 12, {1, 1, 1, 1});
  const Image image = window->ReadPixels();
  testing::Keep(image, "soft edges");
  struct Ramp {
    const char* what;
    glm::ivec2 from, step;
  };
  // Row 20 and column 20 pass clear of the circle, which starts at 32, so the shade along each
  // ramp has no reason to rise again.
  const Ramp ramps[] = {
      {"box, right edge", {25, 20}, {1, 0}},
      {"box, bottom edge", {20, 25}, {0, 1}},
      {"circle, along a diagonal", {44, 44}, {1, 1}},
  };
  for (const Ramp& r : ramps) {
    SCOPED_TRACE(r.what);
    int partial = 0, previous = 255;
    for (glm::ivec2 p = r.from; p.x < 64 && p.y < 64; p += r.step) {
      const int v = At(image, p.x, p.y).r;
      EXPECT_LE(v, previous) << "at " << p.x << ", " << p.y;
      partial += v > 20 && v < 245;
      previous = v;
    }
    EXPECT_GE(partial, 1);
    EXPECT_LT(previous, 5);
  }
  // The square from 30 to 57 holds the whole circle, whose edge is 2π × 12, about 75 pixels long;
  // more than 40 partly covered pixels means the softness goes all the way round and not just
  // along some directions.
  int partial = 0;  // round the circle, the rim's pixels take every shade
  for (int y = 30; y < 58; ++y) {
    for (int x = 30; x < 58; ++x) partial += At(image, x, y).r > 30 && At(image, x, y).r < 225;
  }
  EXPECT_GT(partial, 40);
}

TEST(Canvas, VerticalGradientRunsFromTopToBottom) {
  auto window = testing::OpenHeadless(32, 64);
  window->BeginFrame({0, 0, 0, 1}).FillVerticalGradient({1, 0, 0, 1}, {0, 0, 1, 1});
  const Image image = window->ReadPixels();
  // Row 0 has its centre 0.5 / 64 of the way down, so it is already slightly blended: about 253
  // red and 2 blue, inside the tolerance of 6.
  EXPECT_TRUE(Near(At(image, 16, 0), {251, 0, 4}, 6)) << Show(At(image, 16, 0));
  EXPECT_TRUE(Near(At(image, 16, 63), {4, 0, 251}, 6)) << Show(At(image, 16, 63));
  EXPECT_TRUE(Near(At(image, 5, 32), {128, 0, 128}, 6)) << Show(At(image, 5, 32));
  EXPECT_TRUE(Near(At(image, 5, 32), At(image, 27, 32), 1)) << "rows should be even";
}

TEST(Canvas, GlowFadesSmoothlyToNothingAtItsRadius) {
  auto window = testing::OpenHeadless(64, 64);
  window->BeginFrame({0, 0, 0, 1}).Glow({32, 32}, 24, {1, 1, 1, 1});
  const Image image = window->ReadPixels();
  testing::Keep(image, "glow");
  EXPECT_GT(At(image, 32, 32).r, 230);
  // The pixel's centre is really about 12.5 from the middle, which gives nearer 59 than 64; the
  // tolerance of 8 allows for that.
  EXPECT_NEAR(At(image, 32 + 12, 32).r, 64, 8);  // (1 - 0.5)² of full
  EXPECT_EQ(At(image, 32 + 25, 32).r, 0);
  for (int x = 33; x < 60; ++x) EXPECT_LE(At(image, x, 32).r, At(image, x - 1, 32).r) << "at x = " << x;
}

TEST(Canvas, LocalMapsPlaceAndScalePrimitives) {
  auto window = testing::OpenHeadless(64, 64);
  Canvas& canvas = window->BeginFrame({0, 0, 0, 1});
  // The map doubles the radius to 10 round (40, 20), so of the pixels probed below, 48 is inside
  // and 52 outside.
  canvas.FillCircle(Translate2D({40, 20}) * Scale2D({2, 2}), {0, 0}, 5, {0, 1, 0, 1});
  // w < 0: behind the camera, so nothing may appear (a naive divide would mirror it on screen).
  Xform behind(1.0f);
  // This entry is the constant part of w, so w is -1 everywhere. Dividing the centre (-20, -40) by
  // it would land on (20, 40), the pixel probed last.
  behind[2][2] = -1;
  canvas.FillCircle(behind, {-20, -40}, 10, {1, 0, 0, 1});
  const Image image = window->ReadPixels();
  EXPECT_TRUE(Near(At(image, 40, 20), {0, 255, 0}, 2));
  EXPECT_TRUE(Near(At(image, 48, 20), {0, 255, 0}, 2));
  EXPECT_TRUE(Near(At(image, 52, 20), {0, 0, 0}, 2));
  EXPECT_TRUE(Near(At(image, 20, 40), {0, 0, 0}, 2));
}

// The game draws a few hundred shapes a frame: they must reach the renderer
// as one batch, not one call each.
TEST(Canvas, ManyPrimitivesGoOutInOneCall) {
  auto window = testing::OpenHeadless(64, 64);
  Canvas& canvas = window->BeginFrame({0, 0, 0, 1});
  canvas.ResetStats();
  const std::vector<glm::vec2> tri = {{0, 0}, {4, 0}, {0, 4}};
  for (int i = 0; i < 200; ++i) {
    // Sixteen places to a row, 4 pixels apart: i = 17 lands on (4, 4). Both i % 16 and i / 16 are
    // whole numbers before the scaling.
    const glm::vec2 at(i % 16 * 4.0f, i / 16 * 4.0f);
    canvas.FillCircle(at, 2, {1, 1, 1, 0.5f});
    canvas.FillRoundedBox(at, at + 3.0f, 1, {1, 0, 0, 1});
    canvas.Stroke(tri, 1, {0, 1, 0, 1});
  }
  // The batch is held back until something ends it, so the counters are complete only after this.
  canvas.Flush();
  EXPECT_EQ(canvas.Stats().drawCalls, 1);
  // 600 shapes went in, so even one triangle each would only equal this bound.
  EXPECT_GT(canvas.Stats().triangles, 600);
}

// In turn: a colour with no alpha, two colours for three points, an index one past the last point,
// and a stroke with no points. The shapes would otherwise fall on the window, and the final flush
// keeps a waiting batch from passing as nothing drawn.
TEST(Canvas, InvisibleOrMalformedInputDrawsNothing) {
  auto window = testing::OpenHeadless(16, 16);
  Canvas& canvas = window->BeginFrame({0, 0, 0, 1});
  canvas.ResetStats();
  const std::vector<glm::vec2> points = {{0, 0}, {16, 0}, {0, 16}};
  const std::vector<Rgba> twoColours = {{1, 1, 1, 1}, {1, 1, 1, 1}};
  const std::vector<int> outOfRange = {0, 1, 3};
  canvas.FillCircle({8, 8}, 8, {1, 1, 1, 0});
  canvas.FillTriangles(points, twoColours, std::vector<int>{0, 1, 2});
  canvas.FillTriangles(Xform(1.0f), points, outOfRange, {1, 1, 1, 1});
  canvas.Stroke(std::vector<glm::vec2>{}, 3, {1, 1, 1, 1});
  canvas.Flush();
  EXPECT_EQ(canvas.Stats().drawCalls, 0);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A kept mesh's rim worked out once (PrepareRim) draws as the rim worked
// out in pixels every frame does, under every map: those that keep angles
// take the worked-out rim, the others (stretched, foreshortened, shrunk to
// almost nothing) the one in pixels.
TEST(Canvas, AWorkedOutRimDrawsAsTheRimWorkedOutInPixels) {
  std::vector<TriMesh> meshes(4);
  AddEllipse(meshes[0], {0, 0}, {10, 6}, 40);
  AddRoundedBox(meshes[1], {-12, -8}, {12, 8}, 4, 24);
  const glm::vec2 zigzag[] = {{-12, -6}, {-4, 6}, {4, -6}, {12, 6}};
  AddStroke(meshes[2], zigzag, 4, false, 16);
  const glm::vec2 notch[] = {{-10, -10}, {10, -10}, {10, 10}, {0, 0}, {-10, 10}};
  AddPolygon(meshes[3], notch);
  std::vector<std::uint64_t> scratch;
  Xform foreshortened = Translate2D({40, 40}) * Scale2D({2, 2});
  // Makes w = 1 + 0.004 x, from 0.952 at x = -12 to 1.048 at x = 12: enough to bend the shape, yet
  // well above zero.
  foreshortened[0][2] = 0.004f;  // a perspective row
  // Mirroring keeps angles but reverses the winding, so it also checks that the worked-out rim
  // still grows outwards.
  const struct {
    const char* what;
    Xform map;
  } maps[] = {
      {"turned and scaled", Translate2D({40, 40}) * Rotate2D(0.7f) * Scale2D({2.5f, 2.5f})},
      {"mirrored, as the world is on screen", Translate2D({40, 40}) * Scale2D({2, -2})},
      {"stretched", Translate2D({40, 40}) * Scale2D({3, 1.5f})},
      {"foreshortened", foreshortened},
      {"shrunk to a dot", Translate2D({40, 40}) * Scale2D({1e-6f, 1e-6f})},
  };
  auto window = testing::OpenHeadless(80, 80);
  for (size_t m = 0; m < meshes.size(); ++m) {
    // The rim must be found before the copy is taken: both meshes then share it and differ only in
    // what PrepareRim adds.
    FindRim(meshes[m], scratch);
    TriMesh prepared = meshes[m];
    PrepareRim(prepared);
    // With no prepared points both pictures could be drawn the same way, and their agreement would
    // prove nothing.
    ASSERT_FALSE(prepared.rimPoints.empty());
    for (const auto& map : maps) {
      SCOPED_TRACE(std::string(map.what) + ", mesh " + std::to_string(m));
      auto picture = [&](const TriMesh& mesh) {
        Canvas& canvas = window->BeginFrame({0, 0, 0, 1});
        canvas.FillMesh(map.map, mesh, {1, 0.8f, 0.4f, 0.9f});
        return window->ReadPixels();
      };
      const Image want = picture(meshes[m]), got = picture(prepared);
      int differ = 0, worst = 0;
      for (size_t i = 0; i < want.rgba.size(); ++i) {
        const int d = std::abs(int(want.rgba[i]) - int(got.rgba[i]));
        // The count only feeds the failure message; the test is on the largest difference, since
        // rounding may move a channel by a step or two.
        differ += d > 0;
        worst = std::max(worst, d);
      }
      EXPECT_LE(worst, 2) << differ << " channels differ";
    }
  }
}

// The rim of a single fan, found without sorting, is the one FindRim finds.
TEST(Canvas, AFansRimIsTheRimFindRimFinds) {
  // The boxes cover the limits of the corner radius: 0 leaves square corners, and 1 is half the
  // height of 2, so the straight left and right sides vanish.
  const struct {
    const char* what;
    std::function<void(TriMesh&)> make;
  } cases[] = {
      {"a triangle", [](TriMesh& m) { AddEllipse(m, {0, 0}, {1, 1}, 3); }},
      {"a circle", [](TriMesh& m) { AddEllipse(m, {3, 4}, {5, 2}, 29); }},
      {"a square box", [](TriMesh& m) { AddRoundedBox(m, {0, 0}, {4, 2}, 0, 12); }},
      {"a rounded box", [](TriMesh& m) { AddRoundedBox(m, {0, 0}, {4, 2}, 0.5f, 12); }},
      {"a box round at both ends", [](TriMesh& m) { AddRoundedBox(m, {0, 0}, {4, 2}, 1, 12); }},
  };
  std::vector<std::uint64_t> scratch;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TriMesh fan, found;
    c.make(fan);
    c.make(found);
    ASSERT_TRUE(FanRim(fan));
    FindRim(found, scratch);
    // Stops here on a mismatch, because the loop below indexes both rims by the length of the
    // first. Entries are compared in place, so the order must agree as well as the edges.
    ASSERT_EQ(fan.rim.size(), found.rim.size());
    for (size_t i = 0; i < fan.rim.size(); ++i) {
      EXPECT_EQ(fan.rim[i].a, found.rim[i].a) << i;
      EXPECT_EQ(fan.rim[i].b, found.rim[i].b) << i;
      EXPECT_EQ(fan.rim[i].inside, found.rim[i].inside) << i;
    }
  }
  TriMesh notAFan;
  const glm::vec2 notch[] = {{-10, -10}, {10, -10}, {10, 10}, {0, 0}, {-10, 10}};
  AddPolygon(notAFan, notch);
  // The same polygon put in a second time makes a mesh that is no longer one fan, which FanRim has
  // to refuse.
  AddPolygon(notAFan, notch);
  EXPECT_FALSE(FanRim(notAFan));
}

}  // namespace
}  // namespace platform
