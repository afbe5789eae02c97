#include <gtest/gtest.h>

#include "engine/math.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EulerAngles, ReadBackInZeroTo360) {
  struct Case {
    Vec3 in;
    Vec3 out;
  } cases[] = {
      {{0, 0, -1}, {0, 0, 359}},  // a level pose tilted by -1 degree
      {{0, 0, 1}, {0, 0, 1}},
      {{0, 0, 720}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 180, 0}, {0, 180, 0}},
  };
  for (const auto& c : cases) ExpectNear(ToEuler(FromEuler(c.in)), c.out);
}

TEST(EulerAngles, AppliedAboutZThenXThenY) {
  // z first: +x turns to +y; then x by 90: +y turns to +z; then y by 90: +z turns to +x.
  const Quat q = FromEuler(90, 90, 90);
  ExpectNear(q * Vec3(1, 0, 0), Vec3(1, 0, 0));
  // The same order written as a product: A * B applies B first.
  const Quat manual = FromEuler(0, 90, 0) * FromEuler(90, 0, 0) * FromEuler(0, 0, 90);
  ExpectNear(manual * Vec3(0.3f, 0.5f, 0.7f), q * Vec3(0.3f, 0.5f, 0.7f));
}

TEST(EulerAngles, PositiveZTurnsRightToUp) { ExpectNear(FromEuler(0, 0, 90) * Vec3(1, 0, 0), Vec3(0, 1, 0)); }

TEST(Rotations, FromToTurnsOneDirectionOntoAnother) {
  const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 1, 0}, {1, 1, 0}}, {{0, 2, 0}, {3, 0, 4}}};
  for (const auto& p : pairs) ExpectNear(FromToRotation(p[0], p[1]) * glm::normalize(p[0]), glm::normalize(p[1]));
}

TEST(Rotations, LookRotationPointsForwardAndKeepsUp) {
  const Quat q = LookRotation(Vec3(1, 0, 0), Vec3(0, 1, 0));
  ExpectNear(q * Vec3(0, 0, 1), Vec3(1, 0, 0));
  ExpectNear(q * Vec3(0, 1, 0), Vec3(0, 1, 0));
  // Forward along up still gives a rotation that points forward.
  ExpectNear(LookRotation(Vec3(0, 1, 0)) * Vec3(0, 0, 1), Vec3(0, 1, 0));
}

// A zero direction has nothing to point along: every helper gives a
// defined answer (no turn, a zero vector) instead of NaN.
TEST(Rotations, ZeroDirectionsGiveNoTurnNotNaN) {
  const Vec3 zero(0, 0, 0);
  const Quat turns[] = {FromToRotation(Vec3(1, 0, 0), zero), FromToRotation(zero, Vec3(0, 1, 0)),
                        FromToRotation(zero, zero), LookRotation(zero), LookRotation(Vec3(1e-9f, 0, 0))};
  for (const Quat& q : turns) {
    EXPECT_FLOAT_EQ(q.w, 1);
    EXPECT_FLOAT_EQ(q.x, 0);
    EXPECT_FLOAT_EQ(q.y, 0);
    EXPECT_FLOAT_EQ(q.z, 0);
  }
  ExpectNear(SafeNormalize(zero), zero, 0);
  ExpectNear(SafeNormalize(Vec3(0, 0, 3)), Vec3(0, 0, 1));
}

}  // namespace
