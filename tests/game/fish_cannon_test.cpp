// A cannon aims by taps and swipes and fires on the release of a hold; its
// barrel and its charge lamps follow.
#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "fish_world.h"
#include "world/const.h"
#include "level/cannon_controller.h"
#include "level/chargable.h"

namespace {

using fish_testing::FishWorld;
using fish_testing::Node;
using game::CannonController;
using game::InteractiveObjectType;
using game::Phase;

// A cannon at the origin with the fish in it and one target on each side and above, for tests that
// work through real presses and releases.
struct CannonWorld {
  explicit CannonWorld(int startIndex = 0) {
    cannon = world.AddNode("Cannon", InteractiveObjectType::CANNON, {0, 0, 0});
    left = world.AddNode("Left", InteractiveObjectType::TELEPORT, {-3, 1, 0});
    up = world.AddNode("Up", InteractiveObjectType::TELEPORT, {0, 4, 0});
    right = world.AddNode("Right", InteractiveObjectType::TELEPORT, {3, 1, 0});
    // The order gives the indexes their meaning in the tests: 0 is left, 1 is up and 2 is right.
    cannon.node->nextObjects = {left.node, up.node, right.node};
    cannon.node->nextIndex = startIndex;
    world.AddFish(cannon.node);
    world.StepTo(0.5f);
  }
  // A short press released `dx` pixels to the side.
  void Release(float dx) {
    // The press lasts 0.05 s, short enough not to count as a hold. With dx at 0 it is a tap, while
    // -100 and 100 are swipes to the left and right. The step after the release lets the world
    // handle it before the caller looks.
    world.Down(500, 600);
    world.StepTo(world.Now() + 0.05f);
    world.Up(500 + dx, 600);
    world.StepTo(world.Now() + 0.05f);
  }
  FishWorld world;
  Node cannon{}, left{}, up{}, right{};
};

TEST(FishCannon, TapsCycleTheAimWhateverSlotItStartedFrom) {
  for (int start : {0, 1}) {
    SCOPED_TRACE(start);
    CannonWorld w(start);
    std::vector<int> aims;
    for (int i = 0; i < 4; ++i) {
      w.Release(0);
      aims.push_back(w.cannon.node->nextIndex);
      EXPECT_EQ(w.world.fly->CurrentTrackAmount(), 1);
    }
    // Each tap moves one slot on and wraps after the last, so tap i, counted from 0, leaves the
    // aim at (start + i + 1) % 3. From 1 that gives 2, 0, 1, 2.
    EXPECT_EQ(aims, start == 0 ? (std::vector<int>{1, 2, 0, 1}) : (std::vector<int>{2, 0, 1, 2}));
    EXPECT_FALSE(w.world.player->IsFlying());
  }
}

TEST(FishCannon, SwipesAimAtTheEndsWithoutFiringAndTheHoldFiresWhereItAims) {
  CannonWorld w;
  w.Release(-100);
  w.Release(0);
  EXPECT_EQ(w.cannon.node->nextIndex, 1);  // left, then one on
  // The first swipe goes from up to the right end, and the second must stay there: a swipe that
  // stepped on like a tap would wrap to 0.
  w.Release(100);
  w.Release(100);
  EXPECT_EQ(w.cannon.node->nextIndex, 2);
  EXPECT_FALSE(w.world.player->IsFlying());
  // Four short presses give eight phases, a DOWN and then what the release turned out to be. No
  // HOLD among them means that none of the presses began a charge.
  EXPECT_EQ(w.cannon.reaction->Phases(),
            (std::vector<Phase>{Phase::DOWN, Phase::SWIPE_LEFT, Phase::DOWN, Phase::TAP, Phase::DOWN, Phase::SWIPE_RIGHT,
                                Phase::DOWN, Phase::SWIPE_RIGHT}));

  // The single track now leads to the right target, and so does the shot.
  w.world.Down(500, 600);
  w.world.StepTo(w.world.Now() + 0.05f);
  w.world.Up(500, 600);
  w.world.StepTo(w.world.Now() + 0.3f);
  ASSERT_TRUE(w.world.player->IsFlying());
  while (w.world.player->IsFlying()) w.world.StepTo(w.world.Now() + 1.0f / 64);
  EXPECT_EQ(w.world.player->currentInteractiveObject, w.right.node);
  EXPECT_EQ(w.world.player->gameObject().Position(), engine::Vec3(3, 1, 0));
}

// The cannon's own reaction: a barrel turned by triggers set on the next
// tick, and lamps that charge while held.
struct BarrelWorld {
  BarrelWorld() {
    engine::GameObject* root = world.scene().CreateObject("Cannon");
    engine::GameObject* barrel = world.scene().CreateObject("Barrel", root);
    animator = barrel->AddComponent<engine::Animator>();
    // The controller belongs to the world's assets and the animator only points to it, so it must
    // not outlive the world.
    animator->controller = &world.runtime->assets().Load<engine::AnimatorController>("animations/cannon.json");
    effect = barrel->AddComponent<engine::ParticleEffect>();
    charger = root->AddComponent<game::Chargable>();
    // With a whole charge of one second, the fractions at which the lamps light can be read
    // directly as seconds.
    charger->timeForCharge = 1.0f;
    for (std::size_t i = 0; i < 3; ++i) {
      lamps.push_back(world.scene().CreateObject("Lamp", root)->AddComponent<engine::Renderer>());
      charger->chargingRenderers[i] = lamps.back();
    }
    controller = root->AddComponent<CannonController>();
    controller->cannonRotatable = barrel;
    controller->shootEffect = effect;
    world.StepTo(0.5f);
  }
  // Act only notes the turn, and the animator gets its trigger on a later tick. The half second
  // covers that tick and the blend, so the state read afterwards is the settled one.
  void ActAndSettle(Phase phase) {
    controller->Act(phase);
    world.StepTo(world.Now() + 0.5f);
  }
  FishWorld world;
  engine::Animator* animator = nullptr;
  engine::ParticleEffect* effect = nullptr;
  game::Chargable* charger = nullptr;
  std::vector<engine::Renderer*> lamps;
  CannonController* controller = nullptr;
};

TEST(FishCannon, TheBarrelTurnsByTapsAndSwipesAndRecoilsOnTheShot) {
  BarrelWorld b;
  ASSERT_EQ(b.animator->CurrentStateName(), "Left");
  struct Step {
    Phase phase;
    CannonController::CannonDirection direction;
    const char* state;
  };
  using D = CannonController::CannonDirection;
  // The rows run in order on one barrel, so each expected direction depends on the row before.
  // Taps go round from left through up and right back to left, swipes go to their end and stay
  // there, and DOWN turns nothing.
  const Step steps[] = {
      {Phase::TAP, D::UP, "Up"},       {Phase::TAP, D::RIGHT, "Right"},         {Phase::TAP, D::LEFT, "Left"},
      {Phase::SWIPE_LEFT, D::LEFT, "Left"}, {Phase::SWIPE_RIGHT, D::RIGHT, "Right"}, {Phase::SWIPE_RIGHT, D::RIGHT, "Right"},
      {Phase::DOWN, D::RIGHT, "Right"},
  };
  for (const Step& s : steps) {
    b.ActAndSettle(s.phase);
    EXPECT_EQ(b.controller->Direction(), s.direction);
    EXPECT_EQ(b.animator->CurrentStateName(), s.state);
  }
  // Of two requests before a tick only the last one is set.
  b.controller->Act(Phase::TAP);
  // The direction itself moves on with both taps, from right to left and then to up. Only the
  // trigger of the first tap is lost, so the barrel goes straight to "Up".
  b.controller->Act(Phase::TAP);
  b.world.StepTo(b.world.Now() + 0.5f);
  EXPECT_EQ(b.animator->CurrentStateName(), "Up");

  b.controller->Act(Phase::HOLD);
  b.world.StepTo(b.world.Now() + 0.3f);
  // The first HOLD starts the charge and this one, 0.3 s later, brings it up to date. That is past
  // the first quarter of the one-second charge, so the first lamp is lit.
  b.controller->Act(Phase::HOLD);
  EXPECT_EQ(b.lamps[0]->material().color, game::Const::CHARGED_COLOR);
  b.controller->Act(Phase::HOLD_UP);
  EXPECT_EQ(b.effect->PlayCount(), 1);
  EXPECT_EQ(b.lamps[0]->material().color, game::Const::UNCHARGED_COLOR);
  EXPECT_FALSE(b.charger->IsCharging());
  // The recoil waits for the next tick like the turns do, while the effect and the lamps have
  // already changed within Act. Its state follows the aim, here up.
  b.world.StepTo(b.world.Now() + 1.0f / 64);
  EXPECT_EQ(b.animator->CurrentStateName(), "Recoil Up");
}

TEST(FishCannon, LampsLightAtAQuarterHalfAndThreeQuartersAndTheChargeFillsAfterTheWholeTime) {
  BarrelWorld b;
  struct Mark {
    int state;
    float firstAt;  // offset from the start of the charge
  };
  std::vector<Mark> reached;
  const float start = b.world.Now();
  b.charger->Charge();
  int last = b.charger->StateCharge();
  // Charge must be called on every frame for the charge to advance. Running to 1.2 s leaves room
  // for the last state and would also show an unwanted fifth one.
  while (b.world.Now() < start + 1.2f) {
    b.world.StepTo(b.world.Now() + 1.0f / 64);
    b.charger->Charge();
    if (b.charger->StateCharge() != last) {
      last = b.charger->StateCharge();
      reached.push_back({last, b.world.Now() - start});
    }
  }
  // Stops the test here if the number differs, since the loop below reads four entries by index.
  ASSERT_EQ(reached.size(), 4u);
  // The bounds allow only the first frame after each mark. A state seen 17/64 s after the start,
  // or 0.265625, fits the first mark, being above 0.25 and no more than 0.25 + 1/64. The fourth
  // state has no lamp of its own and stands for the full charge.
  const float marks[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(reached[i].state, static_cast<int>(i) + 1);
    EXPECT_GT(reached[i].firstAt, marks[i]);
    EXPECT_LE(reached[i].firstAt, marks[i] + 1.0f / 64);
  }
  EXPECT_TRUE(b.charger->IsFullyCharged());
  for (auto* lamp : b.lamps) EXPECT_EQ(lamp->material().color, game::Const::CHARGED_COLOR);
}

}  // namespace
