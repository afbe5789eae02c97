// Moving supports carry the fish by translation only; Dynamic puts a moved
// object back; the decorative behaviours.
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/render.h"
#include "fish_world.h"
#include "flow_world.h"
#include "game/game_manager.h"
#include "world/interactive_object.h"
#include "player/fly_component.h"
#include "level/decoration.h"
#include "player/moving_support.h"

namespace {

using fish_testing::FishWorld;

// A fish on board of a support at the origin. The fish is 0.2 above the centre of a collider of
// radius 1, so the two overlap from the start, and the two steps let the contact be noticed before
// a test moves anything. Times given to StepTo count from the start of the world, so the tests go
// on from 0.06.
struct SupportWorld {
  SupportWorld() {
    support = world.scene().CreateObject("Support");
    auto* volume = support->AddComponent<engine::Collider3D>();
    volume->radius = 1.0f;
    animated = support->AddComponent<game::Animated>();
    fish = world.AddFish();
    fish->gameObject().SetPosition({0, 0.2f, 0});
    world.StepTo(0.02f);
    world.StepTo(0.04f);
  }
  engine::Vec3 FishAt() const { return fish->gameObject().Position(); }
  FishWorld world;
  engine::GameObject* support = nullptr;
  game::Animated* animated = nullptr;
  game::Player* fish = nullptr;
};

// The support rises by 0.5, which takes the fish from 0.2 to 0.7. Had the 30 degree turn swung the
// fish about the support's centre, its offset of 0.2 would have put it at x -0.1, so the check of
// x catches that as well as the check of the rotation.
TEST(MovingSupport, LiftsTheFishOnBoardByItsMoveButDoesNotTurnIt) {
  SupportWorld s;
  ASSERT_TRUE(s.animated->IsOnBoard());
  s.support->SetPosition({0, 0.5f, 0});
  s.support->SetEulerAngles({0, 0, 30});
  s.world.StepTo(0.06f);
  EXPECT_NEAR(s.FishAt().y, 0.7f, 1e-5);
  EXPECT_NEAR(s.FishAt().x, 0.0f, 1e-5);
  EXPECT_EQ(s.fish->gameObject().Rotation(), engine::IdentityRotation());
}

// Frame after frame, the fish moves by that frame's move of the support,
// standing still included, not by its move since the fish came on board.
TEST(MovingSupport, CarriesTheFishByEachFramesMove) {
  SupportWorld s;
  ASSERT_TRUE(s.animated->IsOnBoard());
  // The second move tells the two ways of carrying apart: counted from boarding it would be (0.2,
  // 0.3), counted from the last frame it is (0.2, 0). The zero move catches a carry that repeats
  // the previous one.
  const engine::Vec3 moves[] = {{0, 0.3f, 0}, {0.2f, 0, 0}, {0, 0, 0}, {-0.1f, -0.4f, 0}, {0, 0.1f, 0}};
  float t = 0.04f;
  for (const engine::Vec3& move : moves) {
    // Taken before the support moves, so that the difference after the step is this frame's carry
    // alone.
    const engine::Vec3 before = s.FishAt();
    s.support->SetPosition(s.support->Position() + move);
    t += 0.02f;
    s.world.StepTo(t);
    EXPECT_NEAR(glm::length(s.FishAt() - (before + move)), 0.0f, 1e-5) << "after a move of (" << move.x << ", " << move.y << ")";
  }
  EXPECT_TRUE(s.animated->IsOnBoard());
}

TEST(MovingSupport, ASecondEnterWhileOnBoardKeepsTheLastPosition) {
  SupportWorld s;
  s.support->SetPosition({0, 0.5f, 0});
  engine::Contact again;
  again.other = &s.fish->gameObject();
  again.is2D = false;
  // The enter arrives after the support has moved to 0.5 but before the step that carries the
  // fish. If it took 0.5 as the new last position, the move would be lost and the fish would stay
  // at 0.2.
  s.animated->OnTriggerEnter(again);
  s.world.StepTo(0.06f);
  EXPECT_NEAR(s.FishAt().y, 0.7f, 1e-5) << "the move since the first enter is carried";
}

TEST(MovingSupport, TheFishLeavingStopsTheCarry) {
  SupportWorld s;
  // At height 20 the fish is far outside the collider, and it stays so when the support later goes
  // up to 3, so no new contact can start the carry again. The steps in between let the exit be
  // noticed.
  s.fish->gameObject().SetPosition({0, 20, 0});
  s.world.StepTo(0.06f);
  s.world.StepTo(0.08f);
  ASSERT_FALSE(s.animated->IsOnBoard());
  s.support->SetPosition({0, 3, 0});
  s.world.StepTo(0.10f);
  EXPECT_NEAR(s.FishAt().y, 20.0f, 1e-5);
}

// In a level (Rising Pads, the first with supports) the fish that lands on a
// moving support stands on its jumper as it rises and sinks, and both
// tracks of the preview start where the fish is, not where it landed.
TEST(MovingSupport, TheFishStaysOnTheRisingJumperAndItsTracksStartThere) {
  flow_testing::WorldOptions options;
  options.gameLevels = true;
  flow_testing::FlowWorld w(options);
  w.gm().LoadLevelFromUI(9);
  w.StepSeconds(0.5);
  w.Play("R");
  const game::InteractiveObject* on = w.fish().currentInteractiveObject;
  ASSERT_NE(on, nullptr);
  // Comparing with npos and expecting false means that the path has to contain this text.
  ASSERT_EQ(on->gameObject().Path().find("Support 1/Mover/Jumper") == std::string::npos, false) << on->gameObject().Path();
  const game::FlyComponent& fly = *w.fish().FlyController();
  std::vector<float> heights;
  for (int sample = 0; sample < 3; ++sample) {
    w.StepSeconds(0.5);
    const engine::Vec3 fish = w.fish().gameObject().Position();
    // The landing position is asked for again at each sample, so the fish is compared with where
    // the jumper is now.
    EXPECT_LT(glm::length(fish - on->LandingPosition()), 1e-4f);
    // The support moves after the fish's tick: the tracks may lag it by one frame's move.
    for (int track = 0; track < 2; ++track) EXPECT_LT(glm::length(fly.CalculatePossiblePosition(track, 0) - fish), 0.05f);
    heights.push_back(fish.y);
  }
  // Adds up the sizes of both changes, so a rise followed by an equal fall does not cancel out:
  // +0.2 and -0.2 give 0.4. On a support at rest the checks in the loop would prove nothing about
  // carrying.
  EXPECT_GT(std::abs(heights[1] - heights[0]) + std::abs(heights[2] - heights[1]), 0.3f) << "the support moved";
}

TEST(Dynamic, RestartPutsTheStartingPoseBackAndStopsTheBody) {
  for (bool body : {false, true}) {
    SCOPED_TRACE(body ? "with a rigid body" : "without");
    FishWorld world;
    engine::GameObject* o = world.scene().CreateObject("Crate");
    o->SetPosition({1, 2, 0});
    o->SetEulerAngles({0, 0, 10});
    // The body goes on before Dynamic, so it is already there whenever Dynamic looks for it.
    engine::Rigidbody3D* rb = body ? o->AddComponent<engine::Rigidbody3D>() : nullptr;
    auto* dynamic = o->AddComponent<game::Dynamic>();
    dynamic->Restart();
    EXPECT_TRUE(world.runtime->log().Contains("Dynamic object is not set yet."));
    EXPECT_EQ(o->Position(), engine::Vec3(1, 2, 0)) << "nothing moved before it was set";
    // This step separates the two restarts. Before it there is no stored pose and Restart just
    // logs; after it the pose (1, 2, 0) with 10 degrees is known, and the second Restart has to
    // return to it from (5, 5, 0) with 80.
    world.StepTo(1.0f / 64);
    o->SetPosition({5, 5, 0});
    o->SetEulerAngles({0, 0, 80});
    if (rb) rb->velocity = {3, 0, 0};
    dynamic->Restart();
    EXPECT_NEAR(o->Position().x, 1, 1e-5);
    EXPECT_NEAR(o->Position().y, 2, 1e-5);
    EXPECT_NEAR(o->EulerAngles().z, 10, 1e-3);
    if (rb) {
      EXPECT_EQ(rb->velocity, engine::Vec3(0, 0, 0));
    }
  }
}

// --- Decoration -----------------------------------------------------------------------

TEST(MaterialReplacer, RenderersPastTheListTakeItsLastMaterialInTheirFirstSlot) {
  FishWorld world;
  engine::GameObject* o = world.scene().CreateObject("Props");
  std::vector<engine::Renderer*> renderers;
  for (int i = 0; i < 3; ++i) {
    auto* r = world.scene().CreateObject("prop", o)->AddComponent<engine::Renderer>();
    r->materials = {engine::Material{"base", {1, 1, 1, 1}}, engine::Material{"lamp", {0, 0, 1, 1}}};
    renderers.push_back(r);
  }
  engine::GameObject* bare = world.scene().CreateObject("bare", o);
  auto* empty = bare->AddComponent<engine::Renderer>();
  // A renderer with no slot at all still has to end up with a material, since the loop below reads
  // its front().
  empty->materials.clear();
  renderers.push_back(empty);
  engine::GameObject* holder = world.scene().CreateObject("Replacer");
  // The replacer is filled in while its object is inactive and does its work on activation, so
  // both lists must be set before SetActive(true).
  holder->SetActive(false);
  auto* replacer = holder->AddComponent<game::MaterialReplacer>();
  replacer->sourceRenderers = renderers;
  replacer->targetMaterials = {engine::Material{"a", {1, 0, 0, 1}}, engine::Material{"b", {0, 1, 0, 1}}};
  holder->SetActive(true);
  // With two materials for four renderers, indices 0 and 1 take their own, and indices 2 and 3 lie
  // past the list and take the last one, "b".
  const char* expected[] = {"a", "b", "b", "b"};
  for (std::size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->materials.front().name, expected[i]);
  EXPECT_EQ(renderers[2]->materials[1].name, "lamp") << "other slots are kept";
}

TEST(RandomInitialRotation, EqualBoundsTurnByExactlyThatAngleAboutTheVerticalAxis) {
  FishWorld world;
  engine::GameObject* o = world.scene().CreateObject("Rock");
  o->SetActive(false);
  o->SetEulerAngles({0, 0, 20});
  auto* turn = o->AddComponent<game::RandomInitialRotation>();
  // Equal bounds leave the random choice a single value, which makes the result exact. They are
  // set before activation, when the turn is made.
  turn->minAngle = turn->maxAngle = 90;
  o->SetActive(true);
  // The right-hand factor acts first: the object keeps its tilt of 20 degrees and is then turned
  // by 90 about the vertical.
  const engine::Quat expected = engine::FromEuler(0, 90, 0) * engine::FromEuler(0, 0, 20);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 for
  // equal turns; hence the absolute value.
  EXPECT_NEAR(std::fabs(glm::dot(o->LocalRotation(), expected)), 1.0f, 1e-5);
}

TEST(Rotator, TurnsByItsStepEveryFrameSoTheSpeedFollowsTheFrameRate) {
  struct Case {
    int fps;
    float degreesAfterOneSecond;
  } cases[] = {{60, 60}, {30, 30}};
  for (const Case& c : cases) {
    FishWorld world;
    engine::GameObject* o = world.scene().CreateObject("Weed");
    o->AddComponent<game::Rotator>()->eulerStep = {0, 0, 1};
    // Both cases end at time 1.0, but with 60 steps of one degree in one and 30 in the other. Each
    // time is computed from the index, so no rounding error adds up.
    for (int i = 1; i <= c.fps; ++i) world.StepTo(static_cast<float>(i) / c.fps);
    EXPECT_NEAR(o->EulerAngles().z, c.degreesAfterOneSecond, 1e-2) << c.fps;
  }
}

// Moved by a component that ticks after it, the target is still followed in the same frame.
class Mover : public engine::Component {
 public:
  void Tick() override { gameObject().SetPosition(gameObject().Position() + engine::Vec3(1, 0, 0)); }
};

TEST(CopyTargetTransform, FollowsATargetMovedInTheSameFrame) {
  FishWorld world;
  engine::GameObject* follower = world.scene().CreateObject("Follower");
  engine::GameObject* target = world.scene().CreateObject("Target");
  follower->AddComponent<game::CopyTargetTransform>()->target = target;
  target->AddComponent<Mover>();
  target->SetEulerAngles({0, 0, 45});
  world.StepFrames(3);
  EXPECT_EQ(follower->Position(), target->Position());
  // Three ticks of Mover bring the target to x 3. A follower that copied before Mover ticked would
  // be one frame behind, at 2.
  EXPECT_EQ(follower->Position().x, 3);
  EXPECT_EQ(follower->Rotation(), target->Rotation());
}

TEST(LightSwitcher, TheCKeyGivesTheLightAColourOfItsList) {
  FishWorld world;
  engine::GameObject* o = world.scene().CreateObject("Sun");
  auto* light = o->AddComponent<engine::Light>();
  auto* switcher = o->AddComponent<game::LightSwitcher>();
  switcher->colorList = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  world.StepFrames(1);
  EXPECT_EQ(light->color, engine::Color(1, 1, 1, 1)) << "keeps its colour until the key";
  // The colour is compared with the entry at Index(), so the test holds whatever order the colours
  // come in. Five presses are more than the list has entries, so an index that just kept growing
  // would run off its end.
  for (int i = 0; i < 5; ++i) {
    world.runtime->PressKey("c");
    world.StepFrames(1);
    EXPECT_EQ(light->color, switcher->colorList[static_cast<std::size_t>(switcher->Index())]);
  }
  // With no colours (refused in data) the key does nothing.
  switcher->colorList.clear();
  world.runtime->PressKey("c");
  world.StepFrames(1);
}

}  // namespace
