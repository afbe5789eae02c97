// The fish's ballistic flight: duration, arc, spin and the landing snap.
#include <cmath>

#include "engine/math.h"
#include "fish_world.h"

namespace {

using fish_testing::FishWorld;
using fish_testing::Node;
using game::InteractiveObjectType;

// Angles read back lie in [0, 360); compare them on the circle.
float AngleGap(float a, float b) {
  const float d = engine::WrapDegrees(a - b);
  return d > 180 ? 360 - d : d;
}

struct FlightWorld {
  explicit FlightWorld(engine::Vec3 targetPosition, float timeFactor = 1.0f) {
    target = world.AddNode("Target", InteractiveObjectType::TELEPORT, targetPosition);
    world.AddFish();
    world.fly->timeInFlightFactor = 0.5f;
    world.fly->timeFactor = timeFactor;
    world.StepTo(1.0f);
    world.fly->UpdatePossibleTracks({target.node}, 0, 1);
  }
  engine::GameObject& fish() { return world.player->gameObject(); }
  FishWorld world;
  Node target{};
};

struct BulgeCase {
  float timeFactor;
  float bulge;
};

TEST(FishFlight, FourUnitsAtFactorOneHalfLastOneSecondAndBulgeWithTheTimeFactor) {
  for (const BulgeCase c : {BulgeCase{1.0f, 1.125f}, BulgeCase{2.0f, 4.5f}}) {
    SCOPED_TRACE(c.timeFactor);
    FlightWorld f({4, 0, 0}, c.timeFactor);
    game::FlyComponent& fly = *f.world.fly;
    EXPECT_FLOAT_EQ(fly.PossibleTimeInFlight(0), 1.0f);
    ASSERT_TRUE(fly.Fly(0));
    const float launch = f.world.Now();
    const engine::Vec3 middle = fly.CalculatePosition(0.5f * c.timeFactor);
    EXPECT_NEAR(middle.x, 2.0f, 1e-4f);
    EXPECT_NEAR(middle.y, c.bulge, 1e-4f);
    const engine::Vec3 end = fly.CalculatePosition(c.timeFactor);
    EXPECT_NEAR(glm::length(end - engine::Vec3(4, 0, 0)), 0.0f, 1e-4f);

    float landed = -1;
    for (int frame = 0; frame < 200 && landed < 0; ++frame) {
      f.world.StepTo(f.world.Now() + 1.0f / 64);
      if (!fly.IsFlying()) landed = f.world.Now();
    }
    EXPECT_GT(landed - launch, 1.0f);
    EXPECT_LE(landed - launch, 1.0f + 1.0f / 64);
  }
}

TEST(FishFlight, EndsExactlyOnTheTargetPoseThoughTheLastFrameOvershoots) {
  FlightWorld f({4, 0, 0});
  game::FlyComponent& fly = *f.world.fly;
  ASSERT_TRUE(fly.Fly(0));
  const float launch = f.world.Now();
  // A frame duration that does not divide the flight: the last frame is past it.
  while (fly.IsFlying()) f.world.StepTo(f.world.Now() + 0.07f);
  const float tau = f.world.Now() - launch;
  ASSERT_GT(tau, 1.0f);
  EXPECT_GT(glm::length(fly.CalculatePosition(tau) - engine::Vec3(4, 0, 0)), 0.01f);
  EXPECT_EQ(f.fish().Position(), engine::Vec3(4, 0, 0));
  EXPECT_EQ(f.fish().Rotation(), engine::IdentityRotation());
}

TEST(FishFlight, AFishMovedAfterThePreviewStartsFromWhereItIsAndStillLandsOnTheTarget) {
  FlightWorld f({4, 0, 0});
  game::FlyComponent& fly = *f.world.fly;
  f.fish().SetPosition({0, 1, 0});
  ASSERT_TRUE(fly.Fly(0));
  EXPECT_EQ(fly.CalculatePosition(0), engine::Vec3(0, 1, 0));
  // The launch velocity is the one computed from the old point.
  EXPECT_NEAR(fly.ShootVelocity().x, 4.0f, 1e-5f);
  EXPECT_NEAR(fly.ShootVelocity().y, 4.5f, 1e-5f);
  while (fly.IsFlying()) f.world.StepTo(f.world.Now() + 1.0f / 64);
  EXPECT_EQ(f.fish().Position(), engine::Vec3(4, 0, 0));
}

TEST(FishFlight, AFlightNeedsATrackOfTheLastPreview) {
  FlightWorld f({4, 0, 0});
  EXPECT_FALSE(f.world.fly->Fly(1));
  EXPECT_FALSE(f.world.fly->IsFlying());
}

struct SpinCase {
  const char* name;
  engine::Vec3 target;
  float startZ;
  float expectedZ0;     // commanded z angle at the start of the flight
  float expectedTurn;   // and how far it turns by the landing
};

TEST(FishFlight, SpinsTwoTurnsWithTheDirectionOfTheFlight) {
  const SpinCase cases[] = {
      {"rightward, upright", {4, 0, 0}, 0, 0, -720},
      {"leftward, upright", {-4, 0, 0}, 0, 0, 720},
      {"straight up turns like leftward", {0, 4, 0}, 0, 0, 720},
      // Mirrored from the first frame: a 10 degree tilt shows as -10.
      {"rightward, tilted start", {4, 0, 0}, 10, -10, -710},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.name);
    FlightWorld f(c.target);
    f.fish().SetEulerAngles({0, 0, c.startZ});
    game::FlyComponent& fly = *f.world.fly;
    ASSERT_TRUE(fly.Fly(0));
    const float range = fly.TimeInFlight();
    for (int k = 0; k <= 8; ++k) {
      const float u = static_cast<float>(k) / 8;
      const float z = engine::ToEuler(fly.CalculateRotation(u * range)).z;
      EXPECT_LT(AngleGap(z, c.expectedZ0 + c.expectedTurn * u), 0.05f) << "at u = " << u;
    }
    // Past the landing the angle holds.
    EXPECT_LT(AngleGap(engine::ToEuler(fly.CalculateRotation(2 * range)).z, 0), 0.05f);
  }
}

}  // namespace
