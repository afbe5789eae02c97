/*
 * Checks the 2D and plane transforms against hand-worked points and against the full 4×4
 * projection. Comparisons allow for float rounding, with a wider margin where pixel coordinates
 * run into the hundreds.
 */
#include "render/xform.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

using namespace ::render;
namespace {

TEST(Xform, AffinePiecesComposeRightToLeft) {
  const Xform m = Translate2D({10, 0}) * Rotate2D(3.14159265f / 2) * Scale2D({2, 3});
  const glm::vec2 p = Apply(m, {1, 1});  // scaled to (2, 3), turned to (-3, 2), moved to (7, 2)
  EXPECT_NEAR(p.x, 7, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
}

TEST(Xform, PixelFromNdcPutsTheCornersOnTheCanvasCorners) {
  const glm::mat4 m = PixelFromNdc(200, 100);
  // NDC has y pointing up and pixels have y pointing down, so y = 1 must land on row 0 and y = -1
  // on row 100.
  const glm::vec4 topLeft = m * glm::vec4(-1, 1, 0.5f, 1), bottomRight = m * glm::vec4(1, -1, 0.5f, 1);
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 0);
  EXPECT_FLOAT_EQ(bottomRight.x, 200);
  EXPECT_FLOAT_EQ(bottomRight.y, 100);
  EXPECT_FLOAT_EQ(topLeft.z, 0.5f);  // depth kept
}

// The 3×3 plane map must agree with projecting each point through the full
// 4×4 chain, perspective divide included.
TEST(Xform, PlaneToPixelsMatchesTheFullProjection) {
  const glm::mat4 proj = glm::perspective(glm::radians(50.0f), 0.5f, 0.1f, 100.0f);
  const glm::mat4 view = glm::lookAt(glm::vec3(1, 2, 12), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  const glm::mat4 toPixel = PixelFromNdc(540, 960) * proj * view;
  // glm multiplies each new step on the right, so a point is scaled first, then turned, then
  // moved.
  glm::mat4 world = glm::translate(glm::mat4(1), glm::vec3(0.5f, -1, 2));
  world = glm::rotate(world, glm::radians(70.0f), glm::normalize(glm::vec3(0.3f, 1, 0.2f)));
  world = glm::scale(world, glm::vec3(1.5f, 0.8f, 2));
  // A nonzero z shows that the plane's fixed depth is folded into the 3×3 map; z = 0 alone would
  // not notice it missing.
  for (const float z : {0.0f, 0.3f, -1.0f}) {
    const Xform plane = PlaneToPixels(toPixel, world, z);
    for (const glm::vec2 p : {glm::vec2(0, 0), glm::vec2(1, -2), glm::vec2(-0.7f, 0.4f)}) {
      const glm::vec4 q = toPixel * world * glm::vec4(p, z, 1);
      const glm::vec2 got = Apply(plane, p);
      EXPECT_NEAR(got.x, q.x / q.w, 1e-2) << "z " << z;
      EXPECT_NEAR(got.y, q.y / q.w, 1e-2) << "z " << z;
      // Scaling a 3×3 map leaves the divided points unchanged, so only this comparison pins down w
      // itself.
      EXPECT_NEAR(MappedW(plane, p), q.w, 1e-4);
    }
  }
}

}  // namespace
}  // namespace platform
