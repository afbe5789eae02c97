// The kind table: which swipes launch, how many tracks a landing shows, and
// the graph's own linking and landing-point rules.
#include "fish_world.h"
#include "world/const.h"
#include "world/interactive_object.h"
#include "world/kind_rules.h"

namespace {

using fish_testing::FishWorld;
using fish_testing::Node;
using game::InteractiveObject;
using game::InteractiveObjectType;
using game::Phase;
using K = game::InteractiveObjectType;

// A node of `kind` at the origin with three teleport successors around it.
struct KindLevel {
  // The successors are linked before the fish is added and the first frame runs, so code that
  // reads nextObjects at the start finds all three slots filled.
  explicit KindLevel(K kind) {
    node = world.AddNode("Node", kind, {0, 0, 0});
    for (int i = 0; i < 3; ++i) {
      // For i = 0, 1, 2 this gives x = -3, 0, 3 at height 2, so slot 1 is straight above the node
      // and the outer two are farther away.
      Node next = world.AddNode("Next " + std::to_string(i), K::TELEPORT, {-3.0f + 3.0f * i, 2, 0});
      node.node->nextObjects.push_back(next.node);
    }
    fish = world.AddFish(node.node);
    world.StepTo(1.0f / 64);
  }
  // The press and the release each get a frame of their own. The times are absolute and follow the
  // constructor's 1/64, so this fits one swipe per level; toX below fromX makes it a left swipe.
  void Swipe(float fromX, float toX) {
    world.Down(fromX, 600);
    world.StepTo(2.0f / 64);
    world.Up(toX, 600);
    world.StepTo(3.0f / 64);
  }
  FishWorld world;
  Node node;
  game::Player* fish = nullptr;
};

struct KindCase {
  K kind;
  bool swipeLaunches;
  // Counted with nextIndex at 1 and three successors, so a kind that shows two tracks isn't cut
  // short by the end of the array.
  int tracksOnLanding;
};

TEST(KindRules, SwipesLaunchFromJumperKindsOnlyAndLandingsShowTheKindsTracks) {
  const KindCase cases[] = {
      {K::JUMPER_SIMPLE, true, 2},          {K::JUMPER_BOMB, true, 2},     {K::CANNON, false, 1},
      {K::ROCKET, false, 1},                {K::BALOON, false, 1},         {K::TELEPORT, false, 1},
      {K::JUMPER_EXPLODE_BUTTON, true, 2},  {K::FINISH, false, 0},         {K::DEATH, false, 0},
      {K::JUMPER_BAZUKA, true, 2},          {K::MINE_ZONE, false, 1},      {K::HOUSE_WITH_CAT_ZONE, false, 1},
      {K::JUMPER_HARPOON, false, 1},        {K::ROTATABLE_ZONE, false, 1}, {K::JUMPER_IN_ZONE, true, 2},
      {K::JUMPER_TESLA, true, 2},           {K::JUMPER_BOMB_EXPLODED, true, 2},
  };
  // A kind added to the name table without a row above stops the test here, before the loop runs.
  ASSERT_EQ(std::size(cases), std::size(engine::EnumNames<K>::names)) << "every kind has a case";
  for (const KindCase& c : cases) {
    SCOPED_TRACE(game::InteractiveObjectTypeName(c.kind));
    {
      KindLevel level(c.kind);
      level.Swipe(500, 300);
      EXPECT_EQ(level.fish->IsFlying(), c.swipeLaunches);
      // The node hears the swipe whether or not it launches.
      EXPECT_EQ(level.node.reaction->Phases().back(), Phase::SWIPE_LEFT);
    }
    {
      // A new level, because the swipe in the block above may have left its fish in flight.
      KindLevel level(c.kind);
      level.node.node->nextIndex = 1;
      // nextIndex was changed after the fish had been placed, so the preview has to be worked out
      // again before it is counted.
      level.fish->UpdatePossibleTracks();
      EXPECT_EQ(level.world.fly->CurrentTrackAmount(), c.tracksOnLanding);
    }
  }
}

TEST(KindRules, ArrivalOnACannonPreviewsItsAimAndActivationShowsTwoTracksFromSlotZero) {
  KindLevel level(K::CANNON);
  InteractiveObject* up = level.node.node->nextObjects[1];
  level.node.node->nextIndex = 1;
  level.fish->UpdatePossibleTracks();
  ASSERT_EQ(level.world.fly->CurrentTrackAmount(), 1);
  // The 0 is the first track shown, not successor slot 0: the expected time uses slot 1, where
  // nextIndex points. Time grows with the square root of the distance, so a distance of 4 takes
  // twice timeInFlightFactor.
  EXPECT_EQ(level.world.fly->PossibleTimeInFlight(0),
            level.world.fly->timeInFlightFactor *
                std::sqrt(glm::length(level.fish->gameObject().Position() - up->LandingPosition())));
  // Activation always shows slots 0 and 1, whatever the kind.
  level.fish->Activate(true);
  EXPECT_EQ(level.world.fly->CurrentTrackAmount(), 2);
}

TEST(KindRules, ANumberOutsideTheEnumerationHasNoRow) {
  EXPECT_EQ(game::FindKindRule(static_cast<K>(17)), nullptr);
  EXPECT_EQ(game::FindKindRule(static_cast<K>(-1)), nullptr);
  ASSERT_NE(game::FindKindRule(K::JUMPER_BOMB_EXPLODED), nullptr);
  // Read as a node that does nothing, should it ever get past the data check.
  EXPECT_EQ(game::KindRuleOf(static_cast<K>(40)).launch, game::LaunchRule::NONE);
}

// The preview is safe for a start slot before the array.
TEST(KindRules, APreviewFromANegativeSlotShowsNothing) {
  // A rocket shows one track in the table above, so a count of zero here comes from the start slot
  // and not from the kind.
  KindLevel level(K::ROCKET);
  level.node.node->nextIndex = -1;
  level.world.fly->UpdatePossibleTracks(level.node.node->nextObjects, -1, 1);
  EXPECT_EQ(level.world.fly->CurrentTrackAmount(), 0);
}

TEST(GraphLinking, SetNextObjectKeepsItsIndexAndOccupiedSlotsUnlessForced) {
  FishWorld world;
  Node a = world.AddNode("A", K::JUMPER_SIMPLE, {0, 0, 0});
  Node x = world.AddNode("X", K::TELEPORT, {1, 0, 0});
  Node y = world.AddNode("Y", K::TELEPORT, {2, 0, 0});
  a.node->nextObjects = {x.node, nullptr};
  // The cases run in order on the same node, and each starts from the slots the one before left:
  // {x, null} until the fourth fills slot 1, then {x, y}, then {y, y}. Reordering them changes the
  // expected values. The first two are forced, which shows that forcing doesn't lift the range
  // check.
  struct Case {
    int index;
    bool forced;
    InteractiveObject* slot0;
    InteractiveObject* slot1;
  } cases[] = {
      {5, true, x.node, nullptr},    // past the end: nothing
      {-1, true, x.node, nullptr},   // before the start: nothing
      {0, false, x.node, nullptr},   // occupied, not forced: kept
      {1, false, x.node, y.node},    // empty: written
      {0, true, y.node, y.node},     // occupied, forced: replaced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    a.node->SetNextObject(c.index, y.node, c.forced);
    EXPECT_EQ(a.node->nextObjects, (std::vector<InteractiveObject*>{c.slot0, c.slot1}));
  }
}

TEST(GraphLinking, APlainZoneLinksThroughSlotOneOfItsExitJumper) {
  FishWorld world;
  engine::GameObject* zoneObject = world.scene().CreateObject("Zone");
  auto* zone = zoneObject->AddComponent<game::Zone>();
  Node in = world.AddNode("In", K::JUMPER_IN_ZONE, {0, 0, 0});
  Node out = world.AddNode("Out", K::JUMPER_IN_ZONE, {1, 0, 0});
  Node x = world.AddNode("X", K::TELEPORT, {2, 0, 0});
  zone->jumperIn = in.node;
  zone->jumperOut = out.node;
  // Slot 0 is taken and slot 1 is empty, so the unforced link below can succeed only in slot 1.
  out.node->nextObjects = {in.node, nullptr};
  // The zone is given index 0, yet x turns up in slot 1 of the exit jumper and slot 0 keeps its
  // link.
  zone->SetNextObject(0, x.node, false);
  EXPECT_EQ(out.node->nextObjects[1], x.node);
  EXPECT_EQ(out.node->nextObjects[0], in.node);
  EXPECT_EQ(zone->GetInObject(), in.node);
  EXPECT_EQ(zone->GetOutObject(), out.node);
  // A jumper is its own entry object, whereas the zone answers with its jumperIn.
  EXPECT_EQ(in.node->GetInObject(), in.node);
}

TEST(GraphLinking, IncrementIndexWrapsAtTheLastSlot) {
  FishWorld world;
  Node cannon = world.AddNode("Cannon", K::CANNON, {0, 0, 0});
  // Only the number of slots matters for wrapping, so the cannon simply points to itself three
  // times.
  cannon.node->nextObjects = {cannon.node, cannon.node, cannon.node};
  const int after[] = {1, 2, 0, 1};
  for (int expected : after) {
    cannon.node->IncrementIndex();
    EXPECT_EQ(cannon.node->nextIndex, expected);
  }
  cannon.node->IndexTo(2);
  cannon.node->IncrementIndex();
  EXPECT_EQ(cannon.node->nextIndex, 0);
}

TEST(GraphLanding, ALandingObjectWinsOverTheOffsetAndWithoutOneTheFishLandsUpright) {
  FishWorld world;
  Node node = world.AddNode("Node", K::JUMPER_SIMPLE, {1, 2, 0});
  // The tilt makes the two rules tell apart: an offset turned with the node would land near (0.29,
  // 2.71) instead of (1, 3), and the landing rotation would not be the identity.
  node.node->gameObject().SetEulerAngles({0, 0, 45});
  node.node->landingOffset = {0, 1, 0};
  // The offset is added in world axes, not turned with the node.
  EXPECT_EQ(node.node->LandingPosition(), engine::Vec3(1, 3, 0));
  EXPECT_EQ(node.node->LandingRotation(), engine::IdentityRotation());
  engine::GameObject* seat = world.scene().CreateObject("Seat", &node.node->gameObject());
  seat->SetPosition({5, 5, 0});
  seat->SetEulerAngles({0, 0, 30});
  // landingOffset is still (0, 1, 0), so a y of 5 rather than 6 below shows that it is ignored
  // once a landing object is set.
  node.node->landingObject = seat;
  const engine::Vec3 p = node.node->LandingPosition();
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.y, 5, 1e-5);
  // The seat's own 30 degrees count, without the 45 of its parent node added.
  EXPECT_NEAR(engine::ToEuler(node.node->LandingRotation()).z, 30, 1e-3);
}

}  // namespace
