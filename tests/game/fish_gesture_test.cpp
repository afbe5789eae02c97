// How the fish turns one finger into actions, and what the object under it
// makes of them.
#include <cmath>

#include "engine/log.h"
#include "fish_world.h"
#include "world/const.h"

namespace {

using fish_testing::FishWorld;
using fish_testing::Node;
using game::InteractiveObjectType;
using game::Phase;
using game::Player;

// Presses start here: differences of later frame times from it are exact.
constexpr float kPressTime = 1.0f / 32;

// One press and release on a node, and the phase the node must hear for it. The time held decides
// first: once it reaches the hold delay the result is HOLD_UP, however far the finger slid. Below
// the delay, the horizontal distance alone separates a tap from a swipe.
struct ReleaseCase {
  const char* name;
  engine::Vec2 down;
  engine::Vec2 up;
  float held;
  Phase expected;
};

class ReleaseTest : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseTest, IsClassifiedAtItsBoundaries) {
  const ReleaseCase& c = GetParam();
  FishWorld world;
  // A node of a kind that never launches hears the release as it is.
  Node rock = world.AddNode("Rock", InteractiveObjectType::TELEPORT, {0, 0, 0});
  world.AddFish(rock.node);
  world.StepTo(1.0f / 64);
  // A touch call takes effect in the frame stepped to after it, so the hold time counts from
  // kPressTime and not from the frame before.
  world.Down(c.down.x, c.down.y);
  world.StepTo(kPressTime);
  const float release = kPressTime + c.held;
  // Guards against rounding in the sum. For a hold of 0.2 s the sum is 0.23125, which has the same
  // float spacing as 0.2, so subtracting kPressTime gives the same bits back. Without this the two
  // cases around the hold delay could silently test the same side.
  ASSERT_EQ(release - kPressTime, c.held);
  world.Up(c.up.x, c.up.y);
  world.StepTo(release);
  EXPECT_EQ(rock.reaction->Phases(), (std::vector<Phase>{Phase::DOWN, c.expected}));
  EXPECT_TRUE(world.runtime->log().Contains("Phase: Began"));
  EXPECT_TRUE(world.runtime->log().Contains("Phase: Ended"));
}

// The largest float below the hold delay. Paired with the case at HOLD_DELAY itself, it pins the
// comparison to a single float step.
const float kJustUnderHold = std::nextafter(Player::HOLD_DELAY, 0.0f);

// The distance limit is strict: 532 - 500 = 32 is still a tap, while 32.01 either way is a swipe.
// The vertical flick moves 600 px up but only 20 px sideways, so it stays a tap. The two hold
// cases slide 200 px, far past the limit, so only the time can tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Fish, ReleaseTest,
    ::testing::Values(ReleaseCase{"exactly_32_px_is_a_tap", {500, 600}, {532, 600}, 0.0625f, Phase::TAP},
                      ReleaseCase{"over_32_px_right_is_a_swipe", {500, 600}, {532.01f, 600}, 0.0625f, Phase::SWIPE_RIGHT},
                      ReleaseCase{"over_32_px_left_is_a_swipe", {500, 600}, {467.99f, 600}, 0.0625f, Phase::SWIPE_LEFT},
                      ReleaseCase{"from_500_to_400_is_left", {500, 600}, {400, 600}, 0.0625f, Phase::SWIPE_LEFT},
                      ReleaseCase{"from_400_to_500_is_right", {400, 600}, {500, 600}, 0.0625f, Phase::SWIPE_RIGHT},
                      ReleaseCase{"a_vertical_flick_is_a_tap", {500, 300}, {520, 900}, 0.03125f, Phase::TAP},
                      ReleaseCase{"exactly_the_hold_delay_is_a_hold_release", {500, 600}, {700, 600}, Player::HOLD_DELAY,
                                  Phase::HOLD_UP},
                      ReleaseCase{"just_under_the_hold_delay_is_still_a_swipe", {500, 600}, {700, 600}, kJustUnderHold,
                                  Phase::SWIPE_RIGHT}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

// Holds a finger still from kPressTime and steps to each of `offsets`.
void HoldStill(FishWorld& world, std::initializer_list<float> offsets) {
  world.Down(500, 600);
  world.StepTo(kPressTime);
  for (float offset : offsets) world.StepTo(kPressTime + offset);
}

TEST(FishHold, OnACannonSendsHoldsUntilTheAutomaticReleaseFires) {
  // The offsets below are literals placed around this sum. If either constant changes, this stops
  // the test before 0.7 and 0.75 end up on the wrong side of the release.
  ASSERT_EQ(Player::HOLD_DELAY + game::Const::TIME_FOR_CHARGE, 0.7f);
  FishWorld world;
  Node cannon = world.AddNode("Cannon", InteractiveObjectType::CANNON, {0, 0, 0});
  Node left = world.AddNode("Left", InteractiveObjectType::TELEPORT, {-3, 1, 0});
  Node up = world.AddNode("Up", InteractiveObjectType::TELEPORT, {0, 4, 0});
  Node right = world.AddNode("Right", InteractiveObjectType::TELEPORT, {3, 1, 0});
  // Slot order matters: the shot below must take slot 0, the left node.
  cannon.node->nextObjects = {left.node, up.node, right.node};
  Player* fish = world.AddFish(cannon.node);
  world.StepTo(1.0f / 64);

  // Nothing at exactly 0.2 s (the hold starts after it), a hold at exactly
  // 0.7 s (the release comes after it).
  HoldStill(world, {0.1f, Player::HOLD_DELAY, 0.3f, 0.5f, 0.7f, 0.75f});
  // The six steps give four entries after DOWN: 0.1 and 0.2 are silent, 0.3, 0.5 and 0.7 are
  // holds, and 0.75 is the release. The finger is still down at that point, so HOLD_UP comes from
  // the time alone.
  const auto& heard = cannon.reaction->heard;
  ASSERT_EQ(cannon.reaction->Phases(),
            (std::vector<Phase>{Phase::DOWN, Phase::HOLD, Phase::HOLD, Phase::HOLD, Phase::HOLD_UP}));
  EXPECT_EQ(heard[1].time, kPressTime + 0.3f);
  EXPECT_EQ(heard[3].time, kPressTime + 0.7f);
  EXPECT_EQ(heard[4].time, kPressTime + 0.75f);
  EXPECT_TRUE(fish->IsFlying());
  EXPECT_EQ(fish->NextInteractiveObject(), left.node);
  // The cannon gives up being current at launch, not when the fish lands.
  EXPECT_FALSE(cannon.node->isCurrent);

  // The real release comes during the flight and is lost.
  world.Up(500, 600);
  world.StepFrames(120);
  EXPECT_FALSE(fish->IsFlying());
  EXPECT_EQ(fish->currentInteractiveObject, left.node);
  EXPECT_EQ(cannon.reaction->heard.size(), 5u);
  EXPECT_TRUE(left.reaction->heard.empty());
}

// The same automatic release as on the cannon: 0.5 s gives HOLD and 1.0 s is past the 0.7 s limit,
// so it gives HOLD_UP. The jumper only hears it, and no flight follows. The real release at 1.1 s
// adds no second HOLD_UP.
TEST(FishHold, OnAJumperIsPassedOnAndTheFishStays) {
  FishWorld world;
  Node jumper = world.AddNode("Jumper", InteractiveObjectType::JUMPER_SIMPLE, {0, 0, 0});
  Node a = world.AddNode("A", InteractiveObjectType::TELEPORT, {-3, 0, 0});
  Node b = world.AddNode("B", InteractiveObjectType::TELEPORT, {3, 0, 0});
  jumper.node->nextObjects = {a.node, b.node};
  Player* fish = world.AddFish(jumper.node);
  world.StepTo(1.0f / 64);
  HoldStill(world, {0.5f, 1.0f});
  world.Up(800, 600);  // a long sideways slide changes nothing: the hold ended first
  world.StepTo(kPressTime + 1.1f);
  EXPECT_EQ(jumper.reaction->Phases(), (std::vector<Phase>{Phase::DOWN, Phase::HOLD, Phase::HOLD_UP}));
  EXPECT_FALSE(fish->IsFlying());
  EXPECT_EQ(fish->currentInteractiveObject, jumper.node);
}

// A jumper with a target on each side.
struct JumperFixture {
  explicit JumperFixture(FishWorld& world)
      : start(world.AddNode("Start", InteractiveObjectType::JUMPER_SIMPLE, {0, 0, 0})),
        left(world.AddNode("Left", InteractiveObjectType::JUMPER_SIMPLE, {-3, 1, 0})),
        right(world.AddNode("Right", InteractiveObjectType::JUMPER_SIMPLE, {3, 1, 0})) {
    // A left swipe takes slot 0 and a right swipe slot 1, so this order must match the positions
    // of the nodes.
    start.node->nextObjects = {left.node, right.node};
    fish = world.AddFish(start.node);
    // Tests that use the fixture must press at a time after this frame; kPressTime is one such
    // time.
    world.StepTo(1.0f / 64);
  }
  Node start, left, right;
  Player* fish;
};

// From 500 to 400 is 100 px left within 0.1 s, so it is a swipe and picks slot 0. The current mark
// leaves the start at launch and reaches the left node only with the landing.
TEST(FishTouch, ASwipeOnAJumperLaunchesTowardsThatSide) {
  FishWorld world;
  JumperFixture level(world);
  world.Down(500, 600);
  world.StepTo(kPressTime);
  world.Up(400, 600);
  world.StepTo(kPressTime + 0.1f);
  EXPECT_TRUE(level.fish->IsFlying());
  EXPECT_EQ(level.fish->NextInteractiveObject(), level.left.node);
  EXPECT_FALSE(level.start.node->isCurrent);
  EXPECT_EQ(level.start.reaction->Phases(), (std::vector<Phase>{Phase::DOWN, Phase::SWIPE_LEFT}));
  world.StepFrames(120);
  EXPECT_EQ(level.fish->currentInteractiveObject, level.left.node);
  EXPECT_TRUE(level.left.node->isCurrent);
}

TEST(FishTouch, TheTopStripOfTheScreenIsIgnoredButItsMovesStillCount) {
  // Heights grow upwards, so the strip begins at 0.93 * 1920 = 1785.6. A press at exactly this
  // height is ignored, and the next float below it is heard.
  const float zone = 0.93f * 1920.0f;
  FishWorld world;
  JumperFixture level(world);
  world.StepTo(1.0f);
  world.Down(500, zone);
  world.StepTo(1.1f);
  EXPECT_TRUE(level.start.reaction->heard.empty());
  EXPECT_FALSE(world.runtime->log().Contains("Phase: Began"));
  // Sliding down into the play area resolves the stale press and sends nothing.
  world.Move(500, 1000);
  world.StepTo(1.2f);
  // Ends 200 px left of the press, which would be a swipe had the press counted.
  world.Up(300, 1000);
  world.StepTo(1.3f);
  EXPECT_TRUE(world.runtime->log().Contains("Phase: Moved"));
  EXPECT_TRUE(level.start.reaction->heard.empty());
  EXPECT_FALSE(level.fish->IsFlying());

  // Proves that the ignored press has not blocked the next one.
  world.Down(500, std::nextafter(zone, 0.0f));
  world.StepTo(1.4f);
  EXPECT_EQ(level.start.reaction->Phases(), (std::vector<Phase>{Phase::DOWN}));
}

// The second finger goes down 400 px to the left of the first and slides further left, yet the
// release of the first, 100 px right of its own press, still gives SWIPE_RIGHT. The whole gesture
// takes 0.15 s, so no hold can start.
TEST(FishTouch, ASecondFingerIsIgnored) {
  FishWorld world;
  JumperFixture level(world);
  world.Down(500, 600, 0);
  world.StepTo(kPressTime);
  world.Down(100, 600, 1);
  world.StepTo(kPressTime + 0.05f);
  world.Move(20, 600, 1);
  world.StepTo(kPressTime + 0.1f);
  world.Up(600, 600, 0);
  world.StepTo(kPressTime + 0.15f);
  EXPECT_EQ(level.start.reaction->Phases(), (std::vector<Phase>{Phase::DOWN, Phase::SWIPE_RIGHT}));
  EXPECT_EQ(level.fish->NextInteractiveObject(), level.right.node);
}

TEST(FishTouch, APressDuringAFlightIsLostAndNotReplayedAfterLanding) {
  FishWorld world;
  JumperFixture level(world);
  world.Down(500, 600);
  world.StepTo(kPressTime);
  world.Up(600, 600);
  world.StepTo(kPressTime + 0.1f);
  ASSERT_TRUE(level.fish->IsFlying());
  // A tap, then a finger that goes down in the air and stays down after landing.
  world.Down(500, 600);
  world.StepFrames(2);
  world.Up(500, 600);
  world.StepFrames(2);
  world.Down(500, 600);
  world.StepFrames(120);
  ASSERT_FALSE(level.fish->IsFlying());
  // This finger went down in the air. Its release 100 px to the right would be a swipe if the
  // press had been kept for the landing.
  world.Up(600, 600);
  world.StepFrames(2);
  EXPECT_EQ(level.start.reaction->Phases(), (std::vector<Phase>{Phase::DOWN, Phase::SWIPE_RIGHT}));
  EXPECT_TRUE(level.right.reaction->heard.empty());
  EXPECT_EQ(level.fish->currentInteractiveObject, level.right.node);
}

TEST(FishTouch, NothingIsReadOrFollowedWhileTouchesAreOff) {
  FishWorld world;
  JumperFixture level(world);
  engine::GameObject* seat = world.scene().CreateObject("Seat", &level.start.node->gameObject());
  level.start.node->landingObject = seat;
  level.start.node->isFollowLandingObject = true;
  // One flag stops both the reading of touches and the following of the seat, so the test offers a
  // valid right swipe and a moved seat together.
  level.fish->processTouchesHere = false;
  seat->SetPosition({1, 2, 0});
  world.Down(500, 600);
  world.StepTo(kPressTime);
  world.Up(600, 600);
  world.StepTo(kPressTime + 0.1f);
  EXPECT_TRUE(level.start.reaction->heard.empty());
  EXPECT_FALSE(level.fish->IsFlying());
  EXPECT_NE(level.fish->gameObject().Position(), engine::Vec3(1, 2, 0));
}

TEST(FishTouch, TheRestingFishRidesAMovingLandingPointAndItsPreviewFollowsWhileItTurns) {
  FishWorld world;
  JumperFixture level(world);
  engine::GameObject* seat = world.scene().CreateObject("Seat", &level.start.node->gameObject());
  level.start.node->landingObject = seat;
  level.start.node->isFollowLandingObject = true;
  // The start node is at the origin, so the seat's local position is also the place in the world
  // where the fish must appear.
  seat->SetPosition({0.5f, 1, 0});
  seat->SetEulerAngles({0, 0, 30});
  world.StepFrames(1);
  EXPECT_EQ(level.fish->gameObject().Position(), engine::Vec3(0.5f, 1, 0));
  EXPECT_NEAR(level.fish->gameObject().EulerAngles().z, 30.0f, 1e-3f);
  EXPECT_EQ(world.fly->CurrentTrackAmount(), 2);  // from Activate(true)

  // While the reaction reports progress, the frame rebuilds the preview, and the count falls from
  // the two tracks of a resting jumper to one.
  level.start.reaction->inProgress = true;
  world.StepFrames(1);
  EXPECT_EQ(world.fly->CurrentTrackAmount(), 1);
}

}  // namespace
