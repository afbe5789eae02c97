// The dotted preview of the possible jumps: the same arcs the flights fly,
// pooled dots flowing along them.
#include "fish_world.h"

namespace {

using fish_testing::FishWorld;
using fish_testing::Node;
using game::FlyComponent;
using game::InteractiveObjectType;

constexpr int kItems = FlyComponent::ITEMS_IN_TRACK_COUNT;

struct PreviewWorld {
  PreviewWorld() {
    left = world.AddNode("Left", InteractiveObjectType::TELEPORT, {-4, 0, 0});
    right = world.AddNode("Right", InteractiveObjectType::TELEPORT, {0, 4, 0});
    world.AddFish();
    fly = world.fly;
    fly->timeInFlightFactor = 0.5f;  // both targets 4 away: P = 1 s at time factor 1
    fly->timeFactor = 1.0f;
    world.StepTo(2.0f);
  }
  engine::GameObject* Dot(int track, int item) { return fly->Dot(track, item); }
  FishWorld world;
  Node left{}, right{};
  FlyComponent* fly = nullptr;
};

TEST(FishPreview, DotsStandParkedOnTheUpdateFrameAndThenFlowWithTheWrapRule) {
  PreviewWorld p;
  p.fly->UpdatePossibleTracks({p.left.node, p.right.node}, 0, 2);
  for (int d = 0; d < 2; ++d) {
    for (int i = 0; i < kItems; ++i) {
      EXPECT_EQ(p.Dot(d, i)->Position(), FlyComponent::FAR_FAR_AWAY);
      EXPECT_TRUE(p.Dot(d, i)->ActiveSelf());
    }
  }
  // The update began a cycle at t = 2; at 2.1 each dot is at e = 0.1 plus
  // its offset, wrapped once: dot 0 at 0.6 (-0.4 + 1), dot 4 at 0.1, dot 7 at 0.475.
  p.world.StepTo(2.1f);
  const float e = 2.1f - 2.0f;
  for (const auto& [item, t] : {std::pair{0, e + 0.5f}, std::pair{4, e}, std::pair{7, e + 0.375f}}) {
    SCOPED_TRACE(item);
    const engine::Vec3 expected(-4 * t, 4.5f * t - 4.5f * t * t, 0);  // v = (-4, 4.5, 0), gravity -4.5, no 1/2
    EXPECT_NEAR(glm::length(p.Dot(0, item)->Position() - expected), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(p.Dot(0, item)->Position() - p.fly->CalculatePossiblePosition(0, t)), 0.0f, 1e-5f);
  }
  EXPECT_NEAR(e + 0.5f, 0.6f, 1e-5f);
}

TEST(FishPreview, PoolIsMadeOnceAndAFlightHidesIt) {
  PreviewWorld p;
  const std::size_t objects = [&] {
    std::size_t n = 0;
    p.world.scene().ForEachObject([&](engine::GameObject&) { ++n; });
    return n;
  }();
  p.fly->UpdatePossibleTracks({p.left.node, p.right.node}, 0, 2);
  p.fly->UpdatePossibleTracks({p.left.node}, 0, 1);
  std::size_t after = 0;
  p.world.scene().ForEachObject([&](engine::GameObject&) { ++after; });
  EXPECT_EQ(after, objects);
  EXPECT_NE(p.Dot(0, 0), p.Dot(1, 7));

  p.fly->UpdatePossibleTracks({p.left.node, p.right.node}, 0, 2);
  p.world.StepTo(2.25f);
  ASSERT_TRUE(p.fly->Fly(1));
  for (int d = 0; d < 2; ++d) {
    for (int i = 0; i < kItems; ++i) {
      EXPECT_EQ(p.Dot(d, i)->Position(), FlyComponent::FAR_FAR_AWAY);
      EXPECT_FALSE(p.Dot(d, i)->ActiveSelf());
    }
  }
}

TEST(FishPreview, GoingFromTwoTracksToOneLeavesTheSecondTrackWhereItWas) {
  PreviewWorld p;
  p.fly->UpdatePossibleTracks({p.left.node, p.right.node}, 0, 2);
  p.world.StepTo(2.3f);
  std::vector<engine::Vec3> before;
  for (int i = 0; i < kItems; ++i) before.push_back(p.Dot(1, i)->Position());
  ASSERT_NE(before[3], FlyComponent::FAR_FAR_AWAY);

  p.fly->UpdatePossibleTracks({p.right.node}, 0, 1);
  p.world.StepTo(2.4f);
  EXPECT_EQ(p.fly->CurrentTrackAmount(), 1);
  for (int i = 0; i < kItems; ++i) {
    EXPECT_EQ(p.Dot(1, i)->Position(), before[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(p.Dot(1, i)->ActiveSelf());
  }
  // Track 0 now aims at the upper target.
  EXPECT_GT(p.Dot(0, 4)->Position().y, 0.1f);
  EXPECT_NEAR(p.Dot(0, 4)->Position().x, 0.0f, 1e-5f);
}

TEST(FishPreview, AnEmptyUpdateShowsNothingAndHidingParksTheDots) {
  PreviewWorld p;
  p.fly->UpdatePossibleTracks({p.left.node, p.right.node}, 0, 0);
  EXPECT_EQ(p.fly->CurrentTrackAmount(), 0);
  p.world.StepTo(2.1f);
  EXPECT_FALSE(p.Dot(0, 0)->ActiveSelf());

  p.fly->UpdatePossibleTracks({p.left.node, p.right.node}, 0, 2);
  p.world.StepTo(2.2f);
  p.world.player->HideTracks();
  for (int d = 0; d < 2; ++d) {
    EXPECT_EQ(p.Dot(d, 2)->Position(), FlyComponent::FAR_FAR_AWAY);
    EXPECT_FALSE(p.Dot(d, 2)->ActiveSelf());
  }
}

// A node that offers fewer successors than asked for (a start node of a kind
// with one successor, given the two tracks of an activation) gets the
// tracks it has, and no flight towards a missing one.
TEST(FishPreview, AskingForMoreTracksThanSuccessorsShowsTheOnesThatExist) {
  PreviewWorld p;
  p.fly->UpdatePossibleTracks({p.left.node}, 0, 2);
  EXPECT_EQ(p.fly->CurrentTrackAmount(), 1);
  p.fly->UpdatePossibleTracks({p.left.node, nullptr}, 0, 2);
  EXPECT_EQ(p.fly->CurrentTrackAmount(), 1);
  p.fly->UpdatePossibleTracks({p.left.node, p.right.node}, 2, 1);
  EXPECT_EQ(p.fly->CurrentTrackAmount(), 0);
  EXPECT_FALSE(p.fly->Fly(0));
}

TEST(FishPreview, FreezesWhilePausedUntilTheNextUpdate) {
  PreviewWorld p;
  p.fly->UpdatePossibleTracks({p.left.node}, 0, 1);
  p.world.StepTo(2.1f);
  p.fly->Pause();
  const engine::Vec3 held = p.Dot(0, 3)->Position();
  p.world.StepTo(2.3f);
  EXPECT_EQ(p.Dot(0, 3)->Position(), held);
  p.fly->UpdatePossibleTracks({p.left.node}, 0, 1);
  EXPECT_FALSE(p.fly->IsPaused());
}

}  // namespace
