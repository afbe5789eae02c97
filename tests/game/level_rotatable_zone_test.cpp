// The rotatable zone: its flip at the start, the rewiring of the four
// successor slots, the slide and what it does to a fish standing on it.
#include "engine/render.h"
#include "fish_world.h"
#include "flow_world.h"
#include "level/rotatable_zone.h"

namespace {

using fish_testing::FishWorld;
using fish_testing::Node;
using game::InteractiveObject;
using game::PathDirection;
using game::RotatableZone;
using K = game::InteractiveObjectType;
using Slots = std::vector<InteractiveObject*>;

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

// A zone at the origin built in code: In at its centre, Out on its rail,
// S0/S1 the entry jumper's own successors, Z0/Z1 the zone's exits.
struct ZoneLevel {
  explicit ZoneLevel(PathDirection orientation, bool withFish = false) {
    engine::GameObject* root = world.scene().CreateObject("Zone");
    zone = root->AddComponent<RotatableZone>();
    zone->interactiveType = K::ROTATABLE_ZONE;
    zone->orientation = orientation;
    switcher = root->AddComponent<game::Switcher>();
    switcher->redButtonMat.color = kRed;
    switcher->greenButtonMat.color = kGreen;
    switcher->leftButtonRenderer = world.scene().CreateObject("left", root)->AddComponent<engine::Renderer>();
    switcher->rightButtonRenderer = world.scene().CreateObject("right", root)->AddComponent<engine::Renderer>();
    zone->switcher = switcher;
    in = Add("In", K::JUMPER_IN_ZONE, {0, 0, 0}, root);
    out = Add("Out", K::JUMPER_IN_ZONE, {-3, 6, 0}, root);
    s0 = Add("S0", K::TELEPORT, {-6, 0, 0});
    s1 = Add("S1", K::TELEPORT, {6, 0, 0});
    z0 = Add("Z0", K::TELEPORT, {-6, 10, 0});
    z1 = Add("Z1", K::TELEPORT, {6, 10, 0});
    in->nextObjects = {s0, s1};
    out->nextObjects = {s0, s0};
    zone->nextObjects = {z0, z1};
    zone->jumperIn = in;
    zone->jumperOut = out;
    if (withFish) {
      in->isCurrent = true;
      fish = world.AddFish(in);
    }
  }
  InteractiveObject* Add(const std::string& name, K kind, engine::Vec3 at, engine::GameObject* parent = nullptr) {
    Node n = world.AddNode(name, kind, at);
    if (parent) n.node->gameObject().SetParent(parent, false);
    n.node->gameObject().SetLocalPosition(at);
    return n.node;
  }
  engine::Vec3 ExitAt() const { return out->gameObject().LocalPosition(); }
  void Slide(float dt) {
    for (int i = 0; i < 200 && zone->isMoving; ++i) world.StepTo(world.Now() + dt);
  }

  FishWorld world;
  RotatableZone* zone = nullptr;
  game::Switcher* switcher = nullptr;
  InteractiveObject *in, *out, *s0, *s1, *z0, *z1;
  game::Player* fish = nullptr;
};

TEST(RotatableZone, FlipsAtTheStartFromEachOrientation) {
  struct Case {
    PathDirection editor;
    PathDirection after;
    engine::Vec3 target;
    bool leftGreen;
    bool moving;  // the exit jumper starts on the left: already at a left target, the slide ends at once
  } cases[] = {
      {PathDirection::LEFT_UP, PathDirection::RIGHT_UP, {3, 6, 0}, false, true},
      {PathDirection::RIGHT_UP, PathDirection::LEFT_UP, {-3, 6, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.editor));
    ZoneLevel z(c.editor);
    z.world.StepTo(1.0f / 64);
    EXPECT_EQ(z.zone->orientation, c.after);
    EXPECT_EQ(z.zone->isMoving, c.moving);
    EXPECT_EQ(z.zone->TargetPosition(), c.target);
    EXPECT_EQ(z.switcher->leftButtonRenderer->material().color, c.leftGreen ? kGreen : kRed);
    EXPECT_EQ(z.switcher->rightButtonRenderer->material().color, c.leftGreen ? kRed : kGreen);
    if (c.after == PathDirection::RIGHT_UP) {
      EXPECT_EQ(z.in->nextObjects, (Slots{z.s0, z.out}));
      EXPECT_EQ(z.out->nextObjects, (Slots{z.in, z.z1}));
    } else {
      EXPECT_EQ(z.in->nextObjects, (Slots{z.out, z.s1}));
      EXPECT_EQ(z.out->nextObjects, (Slots{z.z0, z.in}));
    }
    EXPECT_FLOAT_EQ(z.zone->Velocity(), 6.0f);
  }
}

TEST(RotatableZone, AnOrientationOtherThanLeftOrRightMakesEverySwitchDoNothing) {
  ZoneLevel z(PathDirection::UP);
  z.world.StepTo(1.0f / 64);
  z.zone->Switch();
  EXPECT_FALSE(z.zone->isMoving);
  EXPECT_EQ(z.in->nextObjects, (Slots{z.s0, z.s1}));
  EXPECT_EQ(z.out->nextObjects, (Slots{z.s0, z.s0}));
}

TEST(RotatableZone, TwoSwitchesPutAllFourSlotsBack) {
  ZoneLevel z(PathDirection::LEFT_UP);
  z.world.StepTo(1.0f / 64);
  const Slots in = z.in->nextObjects, out = z.out->nextObjects;
  z.zone->Switch();
  EXPECT_NE(z.in->nextObjects, in);
  z.zone->Switch();
  EXPECT_EQ(z.in->nextObjects, in);
  EXPECT_EQ(z.out->nextObjects, out);
}

// The step never passes the target, so even frames of 0.1 s (the desktop's
// longest) end the slide on the target instead of swinging past it.
TEST(RotatableZone, TheSlideEndsOnTheTargetAtAnyFrameRateWithoutOvershooting) {
  struct Case {
    float dt;
    float atMost;  // seconds the slide may take
  } cases[] = {{1.0f / 64, 1.0f}, {1.0f / 30, 1.0f}, {0.1f, 1.0f}, {0.5f, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    ZoneLevel z(PathDirection::LEFT_UP);
    z.world.StepTo(1.0f / 64);
    const float start = z.world.Now();
    float lastX = z.ExitAt().x;
    while (z.zone->isMoving && z.world.Now() < start + 5) {
      z.world.StepTo(z.world.Now() + c.dt);
      EXPECT_GE(z.ExitAt().x, lastX) << "never moves back";
      EXPECT_LE(z.ExitAt().x, 3.0f) << "never passes the target";
      lastX = z.ExitAt().x;
    }
    EXPECT_FALSE(z.zone->isMoving);
    EXPECT_LE(z.world.Now() - start, c.atMost + 1e-4f);
    EXPECT_EQ(z.ExitAt(), engine::Vec3(3, 6, 0));
  }
}

// The slide ends in the first frame that leaves the exit jumper nearer its
// target than 0.2, and not before. From one side to the other (6 units at 6
// a second): 62 frames of 1/64 s leave 0.1875, 31 of 1/32 s leave 0.1875
// too, 16 of 1/16 s leave nothing (15 leave 0.375).
TEST(RotatableZone, TheSlideEndsInTheFirstFrameWithinTheSnapDistance) {
  struct Case {
    float dt;
    int frames;
  } cases[] = {{1.0f / 64, 62}, {1.0f / 32, 31}, {1.0f / 16, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    ZoneLevel z(PathDirection::LEFT_UP);
    z.world.StepTo(1.0f / 64);
    z.Slide(1.0f / 64);  // the flip at the start, to the right
    ASSERT_EQ(z.ExitAt(), engine::Vec3(3, 6, 0));
    z.zone->Switch();
    int frames = 0;
    while (z.zone->isMoving && frames < 100) {
      z.world.StepTo(z.world.Now() + c.dt);
      ++frames;
      if (z.zone->isMoving) {
        EXPECT_GE(glm::length(z.ExitAt() - z.zone->TargetPosition()), RotatableZone::SNAP_DISTANCE) << "frame " << frames;
      }
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(z.ExitAt(), engine::Vec3(-3, 6, 0));
  }
}

TEST(RotatableZone, ASwitchMidSlideTurnsBackAtOnce) {
  ZoneLevel z(PathDirection::LEFT_UP);
  z.world.StepTo(1.0f / 64);
  z.world.StepTo(0.5f);
  const float x = z.ExitAt().x;
  z.zone->Switch();
  z.world.StepTo(0.5f + 1.0f / 64);
  EXPECT_LT(z.ExitAt().x, x);
  z.Slide(1.0f / 64);
  EXPECT_EQ(z.ExitAt(), engine::Vec3(-3, 6, 0));
}

TEST(RotatableZone, AFishOnTheEntryJumperIsSwitchedOffForTheSlideAndBackWithAFreshPreview) {
  ZoneLevel z(PathDirection::LEFT_UP, true);
  z.world.StepTo(1.0f / 64);
  ASSERT_TRUE(z.zone->isMoving);
  EXPECT_FALSE(z.fish->IsAlive());
  z.world.StepTo(0.5f);
  EXPECT_FALSE(z.world.fly->Dot(0, 0)->ActiveSelf()) << "the preview is hidden";
  z.Slide(1.0f / 64);
  EXPECT_TRUE(z.fish->IsAlive());
  ASSERT_EQ(z.world.fly->CurrentTrackAmount(), 2);
  EXPECT_TRUE(z.world.fly->Dot(0, 0)->ActiveSelf());
}

// A swipe: down, then up 100 pixels to the left a twentieth of a second later.
void SwipeLeft(FishWorld& world) {
  world.Down(500, 600);
  world.StepTo(world.Now() + 0.05f);
  world.Up(400, 600);
  world.StepTo(world.Now() + 0.05f);
}

// The pause menu opened and closed while the exit jumper slides: closing it
// wakes the fish, as after any pause, but the zone still has it switched
// off. A swipe before the slide ends is refused (it used to start a flight
// that the switched-off fish never made: the fish "flew" on its jumper for
// good); once the slide is over the fish jumps as usual.
TEST(RotatableZone, AResumeDuringTheSlideLeavesTheFishOffUntilTheSlideEnds) {
  ZoneLevel z(PathDirection::LEFT_UP, true);
  z.world.StepTo(1.0f / 64);
  ASSERT_TRUE(z.zone->isMoving);
  z.fish->processTouchesHere = false;  // the pause menu is up
  z.world.StepTo(0.25f);
  z.fish->WakeUp();  // and goes
  z.fish->processTouchesHere = true;
  EXPECT_FALSE(z.fish->IsAlive());
  SwipeLeft(z.world);
  ASSERT_TRUE(z.zone->isMoving);
  EXPECT_FALSE(z.fish->IsFlying()) << "a swipe during the slide is refused";
  EXPECT_TRUE(z.in->isCurrent);

  z.Slide(1.0f / 64);
  ASSERT_TRUE(z.fish->IsAlive());
  const engine::Vec3 from = z.fish->gameObject().Position();
  SwipeLeft(z.world);
  ASSERT_TRUE(z.fish->IsFlying());
  z.world.StepFrames(2);
  EXPECT_NE(z.fish->gameObject().Position(), from) << "the flight moves";
  z.world.StepFrames(120);
  EXPECT_FALSE(z.fish->IsFlying());
  EXPECT_EQ(z.fish->currentInteractiveObject, z.s0);
}

TEST(RotatableZone, ASwitchWithTheFishElsewhereLeavesTheFishAlone) {
  ZoneLevel z(PathDirection::LEFT_UP);
  z.fish = z.world.AddFish(z.s0);
  z.world.StepTo(1.0f / 64);
  EXPECT_TRUE(z.zone->isMoving);
  EXPECT_TRUE(z.fish->IsAlive());
}

TEST(RotatableZone, SetNextObjectChecksItsIndexAndLinksTheExitJumperToo) {
  ZoneLevel z(PathDirection::LEFT_UP);
  z.world.StepTo(1.0f / 64);
  const Slots zone = z.zone->nextObjects, out = z.out->nextObjects;
  z.zone->SetNextObject(5, z.s1, true);
  z.zone->SetNextObject(-1, z.s1, true);
  EXPECT_EQ(z.zone->nextObjects, zone);
  EXPECT_EQ(z.out->nextObjects, out);
  z.zone->SetNextObject(1, z.s1, true);
  EXPECT_EQ(z.zone->nextObjects, (Slots{z.z0, z.s1}));
  EXPECT_EQ(z.out->nextObjects[1], z.s1);
  EXPECT_EQ(z.zone->GetInObject(), z.in);
  EXPECT_EQ(z.zone->GetOutObject(), z.zone);
}

// The same in the game, on "Sliding Door": the fish hops into the zone,
// taps its switch, and the pause menu comes and goes while the exit jumper
// slides. A swipe then is refused; after the slide the fish jumps onto the
// exit jumper, and the pause menu opens as before.
TEST(RotatableZone, InTheGameAPausedSlideLeavesAFishThatJumpsAndPausesAfterwards) {
  flow_testing::WorldOptions options = flow_testing::StoredPrefs({{"CURRENT_LEVEL_V2", 15}, {"MAX_LEVEL", 15}});
  options.gameLevels = true;
  flow_testing::FlowWorld w(options);
  game::GameManager& gm = w.gm();
  auto* zone = w.LevelObject("Zone")->GetComponent<RotatableZone>();
  ASSERT_NE(zone, nullptr);
  w.StepSeconds(1.5);  // the zone's own flip at the start is over
  ASSERT_FALSE(zone->isMoving);
  w.Jump(true);
  ASSERT_EQ(w.fish().currentInteractiveObject, zone->jumperIn);
  const engine::Vec2 middle(w.runtime->input().ScreenWidth() * 0.5f, w.runtime->input().ScreenHeight() * 0.4f);
  w.runtime->touches().Down(0, middle);
  w.Step();
  w.runtime->touches().Up(0, middle);
  w.Step();
  ASSERT_TRUE(zone->isMoving) << "the tap slides the zone";

  gm.ShowPause();
  ASSERT_EQ(gm.State(), game::GameState::PAUSE_SCREEN);
  w.Step(30);
  gm.ProcessTouch();
  ASSERT_EQ(gm.State(), game::GameState::GAMEPLAY);
  w.Swipe(true);
  ASSERT_TRUE(zone->isMoving);
  EXPECT_FALSE(w.fish().IsFlying());
  w.StepSeconds(1.5);
  ASSERT_FALSE(zone->isMoving);
  EXPECT_FALSE(w.fish().IsFlying());

  w.Jump(true);
  EXPECT_EQ(w.fish().currentInteractiveObject, zone->jumperOut);
  gm.ShowPause();
  EXPECT_EQ(gm.State(), game::GameState::PAUSE_SCREEN);
}

}  // namespace
