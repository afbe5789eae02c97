// The demonstrations: their timed scripts, the presenters that work real
// level objects, and the gameplay scene's demonstrations, which must never
// touch the fish.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/animator.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "flow_world.h"
#include "level/cannon_controller.h"
#include "level/chargable.h"
#include "tutorials/cannon_action_presenter.h"
#include "tutorials/tutorial_action_presenter.h"
#include "tutorials/tutorial_for_level.h"
#include "tutorials/tutorial_tip.h"
#include "ui_support.h"

using game::InteractiveObjectType;
using game::TutorialForLevel;
using game::TutorialMessage;

namespace {

constexpr double kFrame = 1.0 / 60;

// Writes down every trigger with the time since the showing began.
struct Recorder : game::TutorialActionPresenter {
  std::vector<std::pair<std::string, float>> sent;
  int resets = 0;
  float shownAt = 0;
  void SetTrigger(const std::string& trigger) override { sent.emplace_back(trigger, Now() - shownAt); }
  void ResetPresenter() override { ++resets; }
};

class ScriptTest : public ::testing::Test {
 protected:
  void Start(InteractiveObjectType type) {
    engine::GameObject* demo = world.scene().CreateObject("Demo");
    recorder = demo->AddComponent<Recorder>();  // there before the script looks it up
    script = demo->AddComponent<TutorialForLevel>();
    script->type = type;
    engine::GameObject* label = world.scene().CreateObject("Tip", world.canvas);
    label->AddComponent<engine::RectTransform>();
    tip = label->AddComponent<engine::Text>();
    world.Step();
    Show();
  }
  void Show() {
    recorder->shownAt = world.runtime->clock().Now();
    script->Show(tip);
  }
  std::string Tip(TutorialMessage m) { return game::TutorialTip(*world.runtime, m); }
  float Since() { return world.runtime->clock().Now() - recorder->shownAt; }

  ui_testing::UiWorld world;
  TutorialForLevel* script = nullptr;
  Recorder* recorder = nullptr;
  engine::Text* tip = nullptr;
};

struct Timeline {
  InteractiveObjectType type;
  std::vector<std::pair<std::string, float>> triggers;  // in the first loop
  float loop;                                           // when the loop starts over
};

// With the default times (1 s before the first step, 1.5 s between steps)
// every trigger comes in the first frame after its time, and the script
// starts over after its last step, waiting the first second again.
TEST_F(ScriptTest, TriggersComeJustAfterTheirTimesAndTheLoopStartsOver) {
  const Timeline timelines[] = {
      {InteractiveObjectType::JUMPER_SIMPLE, {{"Swipe Left", 1}, {"Swipe Right", 2.5f}}, 3},
      {InteractiveObjectType::CANNON, {{"Up", 1}, {"Right", 2.5f}, {"Left", 4}, {"Charge", 5.5f}, {"Shoot", 6.25f}}, 7.5f},
  };
  for (const Timeline& line : timelines) {
    SCOPED_TRACE(game::InteractiveObjectTypeName(line.type));
    Start(line.type);
    float loopedAt = -1;
    while (Since() < line.loop + 1.2f) {
      const float before = script->StartTime();
      world.Step();
      if (script->StartTime() != before && loopedAt < 0) loopedAt = Since();
    }
    ASSERT_EQ(recorder->sent.size(), line.triggers.size() + 1);
    for (std::size_t i = 0; i < line.triggers.size(); ++i) {
      EXPECT_EQ(recorder->sent[i].first, line.triggers[i].first);
      EXPECT_GT(recorder->sent[i].second, line.triggers[i].second) << line.triggers[i].first;
      EXPECT_LE(recorder->sent[i].second, line.triggers[i].second + kFrame + 1e-4) << line.triggers[i].first;
    }
    EXPECT_GT(loopedAt, line.loop);
    EXPECT_LE(loopedAt, line.loop + kFrame + 1e-4);
    // The first step again, one second after the loop began.
    EXPECT_EQ(recorder->sent.back().first, line.triggers[0].first);
    EXPECT_GT(recorder->sent.back().second - loopedAt, 1.0f);
    EXPECT_LE(recorder->sent.back().second - loopedAt, 1.0f + kFrame + 1e-4);
    world.scene().Destroy(&script->gameObject());
    world.scene().Destroy(&tip->gameObject());
  }
}

TEST_F(ScriptTest, TipsAreWrittenAtTheirStepsAndKeptOverTheLoop) {
  Start(InteractiveObjectType::CANNON);
  world.Step(70);  // "Up"
  EXPECT_EQ(tip->text, Tip(TutorialMessage::TAP_TO_AIM));
  EXPECT_FALSE(tip->text.empty());
  world.Step(60 * 5);  // past "Charge" at 5.5 s
  EXPECT_EQ(tip->text, Tip(TutorialMessage::HOLD_TO_FIRE));
  world.Step(60 * 2);  // past the loop at 7.5 s
  EXPECT_EQ(tip->text, Tip(TutorialMessage::HOLD_TO_FIRE));
}

TEST_F(ScriptTest, AFrameLateBySeveralStepsTakesOneStepAFrame) {
  Start(InteractiveObjectType::JUMPER_SIMPLE);
  world.runtime->Step(10.0);
  ASSERT_EQ(recorder->sent.size(), 1u);
  EXPECT_EQ(recorder->sent[0].first, "Swipe Left");
  EXPECT_EQ(tip->text, Tip(TutorialMessage::SWIPE_LEFT));
  world.Step();
  ASSERT_EQ(recorder->sent.size(), 2u);
  EXPECT_EQ(recorder->sent[1].first, "Swipe Right");
  EXPECT_EQ(tip->text, Tip(TutorialMessage::SWIPE_RIGHT));
  world.Step();  // the loop starts over, with no trigger
  EXPECT_EQ(recorder->sent.size(), 2u);
  EXPECT_EQ(script->StateIndex(), 0);
  EXPECT_FLOAT_EQ(script->StartTime(), world.runtime->clock().Now());
  world.Step(50);
  EXPECT_EQ(recorder->sent.size(), 2u);
}

TEST_F(ScriptTest, AfterHidingTheTipIsEmptyAndNothingIsSentUntilTheNextShowing) {
  Start(InteractiveObjectType::JUMPER_SIMPLE);
  world.Step(90);
  ASSERT_EQ(recorder->sent.size(), 1u);
  script->Hide();
  EXPECT_EQ(tip->text, "");
  world.Step(600);
  EXPECT_EQ(recorder->sent.size(), 1u);
  EXPECT_EQ(tip->text, "");

  Show();
  recorder->sent.clear();
  world.Step(90);
  ASSERT_EQ(recorder->sent.size(), 1u);
  EXPECT_EQ(recorder->sent[0].first, "Swipe Left");
  EXPECT_GT(recorder->sent[0].second, 1.0f);
  // Each showing reset the presenter once.
  EXPECT_EQ(recorder->resets, 2);
}

TEST_F(ScriptTest, AKindWithoutAScriptShowsNoTipAndSendsNothing) {
  for (const auto type : {InteractiveObjectType::ROCKET, InteractiveObjectType::FINISH,
                          InteractiveObjectType::JUMPER_TESLA, static_cast<InteractiveObjectType>(99)}) {
    Start(type);
    tip->text = "";
    world.Step(600);
    EXPECT_TRUE(recorder->sent.empty()) << static_cast<int>(type);
    EXPECT_EQ(tip->text, "");
    world.scene().Destroy(&script->gameObject());
    world.scene().Destroy(&tip->gameObject());
  }
}

// The cannon's demonstration works a real cannon.
class CannonDemoTest : public ::testing::Test {
 protected:
  CannonDemoTest() {
    demo = world.scene().Instantiate(world.runtime->assets().LoadTemplate("templates/tutorials/cannon.json"), nullptr);
    demo->SetPosition({1000, 0, 0});
    script = demo->GetComponent<TutorialForLevel>();
    presenter = demo->GetComponent<game::CannonActionPresenter>();
    cannon = demo->Find("Cannon")->GetComponent<game::CannonController>();
    charger = demo->Find("Cannon")->GetComponent<game::Chargable>();
    engine::GameObject* label = world.scene().CreateObject("Tip", world.canvas);
    label->AddComponent<engine::RectTransform>();
    tip = label->AddComponent<engine::Text>();
    world.Step();
    shownAt = world.runtime->clock().Now();
    script->Show(tip);
  }
  void StepTo(float since) {
    while (world.runtime->clock().Now() - shownAt < since) world.Step();
  }
  int LitLamps() const {
    int lit = 0;
    for (const engine::Renderer* lamp : charger->chargingRenderers) lit += lamp->material().color == game::Const::CHARGED_COLOR;
    return lit;
  }
  const std::string& Barrel() const { return cannon->animator->CurrentStateName(); }

  ui_testing::UiWorld world;
  engine::GameObject* demo = nullptr;
  TutorialForLevel* script = nullptr;
  game::CannonActionPresenter* presenter = nullptr;
  game::CannonController* cannon = nullptr;
  game::Chargable* charger = nullptr;
  engine::Text* tip = nullptr;
  float shownAt = 0;
};

TEST_F(CannonDemoTest, TheBarrelTurnsTheLampsChargeAndTheCannonFires) {
  StepTo(1.2f);
  EXPECT_EQ(Barrel(), "Up");
  StepTo(2.7f);
  EXPECT_EQ(Barrel(), "Right");
  StepTo(4.2f);
  EXPECT_EQ(Barrel(), "Left");
  // Turning by trigger leaves the cannon's own aim alone.
  EXPECT_EQ(cannon->Direction(), game::CannonController::CannonDirection::LEFT);
  StepTo(6.2f);
  EXPECT_TRUE(presenter->IsHolding());
  EXPECT_EQ(LitLamps(), 3);
  EXPECT_TRUE(charger->IsFullyCharged());
  const int shots = cannon->shootEffect->PlayCount();
  StepTo(6.4f);
  EXPECT_FALSE(presenter->IsHolding());
  EXPECT_EQ(LitLamps(), 0);
  EXPECT_EQ(cannon->shootEffect->PlayCount(), shots + 1);
  EXPECT_EQ(Barrel(), "Recoil Left");
}

// Hidden while charging, shown again: it does not charge from the start.
TEST_F(CannonDemoTest, AShowingHiddenWhileChargingLeavesNothingHeld) {
  StepTo(5.9f);
  ASSERT_TRUE(presenter->IsHolding());
  ASSERT_GT(LitLamps(), 0);
  script->Hide();
  world.Step(30);
  shownAt = world.runtime->clock().Now();
  script->Show(tip);
  StepTo(5.4f);
  EXPECT_FALSE(presenter->IsHolding());
  EXPECT_FALSE(charger->IsCharging());
  EXPECT_EQ(LitLamps(), 0);
  StepTo(5.9f);
  EXPECT_TRUE(presenter->IsHolding());
}

// --- The gameplay scene's demonstrations ------------------------------------

// The game's own levels and tutorial table.
flow_testing::WorldOptions TheGame() {
  flow_testing::WorldOptions options;
  options.tutorials = true;
  options.gameLevels = true;
  return options;
}

// The kinds of node in each level of the game's list, in order.
std::vector<std::set<InteractiveObjectType>> KindsByLevel(flow_testing::FlowWorld& world) {
  std::vector<std::set<InteractiveObjectType>> kinds;
  for (const engine::Template* level : world.gm().levels) {
    engine::GameObject* copy = world.scene().Instantiate(*level, nullptr);
    std::vector<game::InteractiveObject*> nodes;
    copy->GetComponentsInChildren(nodes, true);
    kinds.emplace_back();
    for (const game::InteractiveObject* node : nodes) kinds.back().insert(node->interactiveType);
    world.scene().DestroyImmediate(copy);
  }
  return kinds;
}

// The table of the gameplay scene: a demonstration opens the first level
// that has its kind, and every kind a level brings that has a
// demonstration gets it there. (When the level list changes, this names the
// entry to change.)
TEST(GameplayTutorials, EachKindsFirstLevelOpensWithItsDemonstration) {
  flow_testing::FlowWorld world(TheGame());
  const game::Tutorials& tutorials = *world.gm().tutorials;
  const auto kinds = KindsByLevel(world);
  std::map<InteractiveObjectType, int> listed;
  for (std::size_t i = 0; i < tutorials.indexes.size(); ++i) listed[tutorials.tutorialsArray[i]->type] = tutorials.indexes[i];

  std::vector<TutorialForLevel*> demos;
  world.Find("Tutorials").GetComponentsInChildren(demos, true);
  ASSERT_FALSE(demos.empty());
  for (const TutorialForLevel* demo : demos) {
    const char* kind = game::InteractiveObjectTypeName(demo->type);
    int first = -1;
    for (std::size_t level = 0; level < kinds.size() && first < 0; ++level) {
      if (kinds[level].count(demo->type)) first = static_cast<int>(level);
    }
    if (first < 0) {
      EXPECT_EQ(listed.count(demo->type), 0u) << kind << " is listed, but no level has one";
    } else {
      ASSERT_EQ(listed.count(demo->type), 1u) << kind << " first comes in level index " << first << ", which has no tutorial";
      EXPECT_EQ(listed[demo->type], first) << kind << " first comes in level index " << first;
    }
  }
}

// Every level of the table opens with its demonstration, which runs a few
// loops while the level waits behind it: the fish stays where the level put
// it, unharmed, and no game event comes from the demonstration. A tap then
// starts play.
TEST(GameplayTutorials, DemonstrationsNeverTouchTheFishAndATapStartsPlay) {
  flow_testing::FlowWorld world(TheGame());
  int deaths = 0, hurts = 0, wins = 0;
  game::Player::deathDelegate.Subscribe([&](InteractiveObjectType) { ++deaths; });
  game::Player::hurtDelegate.Subscribe([&] { ++hurts; });
  game::Player::winDelegate.Subscribe([&] { ++wins; });
  game::Tutorials& tutorials = *world.gm().tutorials;

  for (std::size_t i = 0; i < tutorials.tutorialsArray.size(); ++i) {
    TutorialForLevel* demo = tutorials.tutorialsArray[i];
    SCOPED_TRACE(game::InteractiveObjectTypeName(demo->type));
    world.gm().LoadLevelFromUI(tutorials.indexes[i]);
    world.StepSeconds(0.5);
    ASSERT_EQ(world.gm().State(), game::GameState::TUTORIAL);
    ASSERT_TRUE(demo->IsShowTime());
    game::InteractiveObject* start = world.fish().currentInteractiveObject;
    ASSERT_NE(start, nullptr);
    const engine::Vec3 where = world.fish().gameObject().Position();

    std::vector<game::InteractiveObject*> nodes;
    demo->gameObject().GetComponentsInChildren(nodes, true);
    for (int frame = 0; frame < 60 * 20; ++frame) {
      world.Step();
      for (const game::InteractiveObject* node : nodes) ASSERT_FALSE(node->isCurrent) << node->gameObject().Path();
    }
    EXPECT_EQ(world.fish().currentInteractiveObject, start);
    EXPECT_EQ(world.fish().gameObject().Position(), where);
    EXPECT_TRUE(world.fish().IsAlive());

    world.Tap("UI/Tutorial Button");
    EXPECT_EQ(world.gm().State(), game::GameState::GAMEPLAY);
    EXPECT_FALSE(demo->gameObject().ActiveSelf());
    EXPECT_EQ(tutorials.Tip()->text, "");
    EXPECT_TRUE(world.fish().IsAlive());
  }
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(hurts, 0);
  EXPECT_EQ(wins, 0);
}

}  // namespace
