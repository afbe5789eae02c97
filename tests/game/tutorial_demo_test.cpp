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
#include "bosses/boss.h"
#include "level/cannon_controller.h"
#include "level/chargable.h"
#include "world/explosive_object.h"
#include "level/explosives.h"
#include "level/killer.h"
#include "bosses/harpoon_arrow.h"
#include "level/jumper_gadgets.h"
#include "level/rotatable_zone.h"
#include "bosses/jumper_harpoon_controller.h"
#include "player/camera_shake.h"
#include "player/moving_support.h"
#include "tutorials/bazuka_action_presenter.h"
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
                          InteractiveObjectType::MINE_ZONE, static_cast<InteractiveObjectType>(99)}) {
    Start(type);
    tip->text = "";
    world.Step(600);
    EXPECT_TRUE(recorder->sent.empty()) << static_cast<int>(type);
    EXPECT_EQ(tip->text, "");
    world.scene().Destroy(&script->gameObject());
    world.scene().Destroy(&tip->gameObject());
  }
}

// A demonstration made from its template, far from everything, shown.
class DemoTest : public ::testing::Test {
 protected:
  void Load(const std::string& file) {
    demo = world.scene().Instantiate(world.runtime->assets().LoadTemplate("templates/tutorials/" + file), nullptr);
    demo->SetPosition({1000, 0, 0});
    script = demo->GetComponent<TutorialForLevel>();
    engine::GameObject* label = world.scene().CreateObject("Tip", world.canvas);
    label->AddComponent<engine::RectTransform>();
    tip = label->AddComponent<engine::Text>();
    world.Step();
    Show();
  }
  void Show() {
    shownAt = world.runtime->clock().Now();
    script->Show(tip);
  }
  void StepTo(float since) {
    while (world.runtime->clock().Now() - shownAt < since) world.Step();
  }

  ui_testing::UiWorld world;
  engine::GameObject* demo = nullptr;
  TutorialForLevel* script = nullptr;
  engine::Text* tip = nullptr;
  float shownAt = 0;
};

// The cannon's demonstration works a real cannon.
class CannonDemoTest : public DemoTest {
 protected:
  CannonDemoTest() {
    Load("cannon.json");
    presenter = demo->GetComponent<game::CannonActionPresenter>();
    cannon = demo->Find("Cannon")->GetComponent<game::CannonController>();
    charger = demo->Find("Cannon")->GetComponent<game::Chargable>();
  }
  int LitLamps() const {
    int lit = 0;
    for (const engine::Renderer* lamp : charger->chargingRenderers) lit += lamp->material().color == game::Const::CHARGED_COLOR;
    return lit;
  }
  const std::string& Barrel() const { return cannon->animator->CurrentStateName(); }

  game::CannonActionPresenter* presenter = nullptr;
  game::CannonController* cannon = nullptr;
  game::Chargable* charger = nullptr;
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

// The fish rides the mouth of the barrel and turns with it, as a cannon
// carries the fish in play.
TEST_F(CannonDemoTest, TheFishRidesTheBarrelAsInPlay) {
  ASSERT_NE(demo->Find("Fish"), nullptr);
  const engine::GameObject& fish = *demo->Find("Fish");
  const game::InteractiveObject& node = *cannon->gameObject().GetComponent<game::InteractiveObject>();
  std::vector<engine::Vec3> ups;
  for (const float at : {1.2f, 2.7f, 4.2f}) {  // after "Up", "Right", "Left"
    StepTo(at);
    SCOPED_TRACE(Barrel());
    EXPECT_LT(glm::length(fish.Position() - node.LandingPosition()), 1e-4f);
    EXPECT_LT(glm::length(fish.Up() - node.LandingRotation() * engine::Vec3(0, 1, 0)), 1e-4f);
    ups.push_back(fish.Up());
  }
  EXPECT_GT(ups[1].x, 0.3f) << "turned right";
  EXPECT_LT(ups[2].x, -0.3f) << "turned left";
}

// "Shoot" launches the fish along the aim: it leaves the barrel's mouth to
// the side the barrel points to and comes down on the target the barrel was
// last turned to; the next loop puts it back on the barrel.
TEST_F(CannonDemoTest, TheFishIsLaunchedAlongTheAimAndRidesTheBarrelAgain) {
  const engine::GameObject& fish = *demo->Find("Fish");
  const game::InteractiveObject& node = *cannon->gameObject().GetComponent<game::InteractiveObject>();
  StepTo(6.2f);  // charging, aimed left
  const engine::Vec3 mouth = fish.Position();
  ASSERT_LT(fish.Up().x, -0.3f) << "the barrel points left";
  StepTo(6.35f);  // "Shoot" came just after 6.25 s
  const engine::Vec3 flown = fish.Position() - mouth;
  EXPECT_LT(flown.x, -0.05f) << "out of the mouth to the left";
  EXPECT_GT(flown.y, 0.05f) << "and up";
  StepTo(7.4f);
  EXPECT_LT(glm::length(fish.Position() - node.nextObjects[0]->LandingPosition()), 1e-3f) << "on the left target";
  StepTo(8.6f);  // the next loop's "Up"
  EXPECT_LT(glm::length(fish.Position() - node.LandingPosition()), 1e-4f);
}

// Hidden while charging, shown again: it does not charge from the start.
TEST_F(CannonDemoTest, AShowingHiddenWhileChargingLeavesNothingHeld) {
  StepTo(5.9f);
  ASSERT_TRUE(presenter->IsHolding());
  ASSERT_GT(LitLamps(), 0);
  script->Hide();
  world.Step(30);
  Show();
  StepTo(5.4f);
  EXPECT_FALSE(presenter->IsHolding());
  EXPECT_FALSE(charger->IsCharging());
  EXPECT_EQ(LitLamps(), 0);
  StepTo(5.9f);
  EXPECT_TRUE(presenter->IsHolding());
}

// The harpoon's demonstration fires a real harpoon at its target, and puts
// the arrow back half a second later, long before the harpoon would
// recharge on its own.
TEST_F(DemoTest, TheHarpoonFiresAndIsMadeReadyAgain) {
  Load("harpoon.json");
  auto* harpoon = demo->Find("Harpoon Jumper")->GetComponent<game::JumperHarpoonController>();
  StepTo(0.5f);
  EXPECT_TRUE(harpoon->IsReadyToFire());
  StepTo(2.6f);  // "Shoot" just after 2.5 s
  EXPECT_FALSE(harpoon->IsReadyToFire());
  EXPECT_TRUE(harpoon->arrow->IsShooting());
  EXPECT_EQ(tip->text, game::TutorialTip(*world.runtime, TutorialMessage::TAP_TO_FIRE));
  StepTo(3.1f);  // "Reset" just after 3 s
  EXPECT_TRUE(harpoon->IsReadyToFire());
  EXPECT_FALSE(harpoon->arrow->IsShooting());
  StepTo(5.6f);  // and it fires again in the next loop
  EXPECT_TRUE(harpoon->arrow->IsShooting());
}

// The bazooka's demonstration fires at a mine, and each loop brings a fresh
// one, since a mine goes off only once.
TEST_F(DemoTest, TheBazookaBlowsUpAFreshMineEveryLoop) {
  Load("bazuka.json");
  auto* presenter = demo->GetComponent<game::BazukaActionPresenter>();
  auto* bazuka = demo->Find("Bazuka Jumper")->GetComponent<game::JumperBazukaController>();
  for (int loop = 0; loop < 2; ++loop) {
    SCOPED_TRACE(loop);
    const float begins = loop * (1 + 3 + 0.5f) + (loop ? kFrame : 0);
    StepTo(begins + 1.1f);  // "Charge"
    EXPECT_TRUE(presenter->IsHolding());
    ASSERT_NE(bazuka->targetExplosive, nullptr);
    EXPECT_FALSE(bazuka->targetExplosive->HasExploded());
    StepTo(begins + 2.6f);  // "Shoot"
    EXPECT_FALSE(presenter->IsHolding());
    EXPECT_TRUE(bazuka->targetExplosive->HasExploded());
  }
  EXPECT_EQ(bazuka->Shots(), 2);
}

// Hidden while charging, shown again: the bazooka does not charge from the
// start either.
TEST_F(DemoTest, ABazookaHiddenWhileChargingLeavesNothingHeld) {
  Load("bazuka.json");
  auto* presenter = demo->GetComponent<game::BazukaActionPresenter>();
  auto* charger = demo->Find("Bazuka Jumper")->GetComponent<game::Chargable>();
  StepTo(1.9f);
  ASSERT_TRUE(presenter->IsHolding());
  ASSERT_GT(charger->StateCharge(), 0);
  script->Hide();
  world.Step(30);
  Show();
  StepTo(0.9f);
  EXPECT_FALSE(presenter->IsHolding());
  EXPECT_FALSE(charger->IsCharging());
  EXPECT_EQ(charger->StateCharge(), 0);
  StepTo(1.2f);
  EXPECT_TRUE(presenter->IsHolding());
}

// The rotatable zone's demonstration taps its switcher once a loop, so the
// exit jumper goes to the other side each time.
TEST_F(DemoTest, TheZoneSwitchesSidesEveryLoop) {
  Load("rotatable_zone.json");
  auto* zone = demo->Find("Zone")->GetComponent<game::RotatableZone>();
  StepTo(2.4f);
  const game::PathDirection first = zone->orientation;
  StepTo(2.6f);  // "Shoot"
  const game::PathDirection second = zone->orientation;
  EXPECT_NE(second, first);
  EXPECT_EQ(tip->text, game::TutorialTip(*world.runtime, TutorialMessage::TAP_TO_MOVE_PLATFORM));
  StepTo(5.7f);  // the next loop's "Shoot"
  EXPECT_EQ(zone->orientation, first);
}

// The explode button's demonstration: the mine shows when the button goes
// down and goes off with its effect.
TEST_F(DemoTest, TheButtonsMineShowsAndGoesOff) {
  Load("explode_button.json");
  engine::GameObject* mine = demo->Find("Mine/avatar");
  auto* effect = demo->Find("Mine/effect")->GetComponent<engine::ParticleEffect>();
  StepTo(1.1f);  // "Down"
  EXPECT_TRUE(mine->ActiveSelf());
  EXPECT_EQ(tip->text, game::TutorialTip(*world.runtime, TutorialMessage::JUMP_TO_EXPLODE));
  StepTo(2.6f);  // "Explode"
  EXPECT_FALSE(mine->ActiveSelf());
  EXPECT_EQ(effect->PlayCount(), 1);
  // Hidden now, it is back at the next showing.
  script->Hide();
  Show();
  world.Step();
  EXPECT_TRUE(mine->ActiveSelf());
}

// Left running, each loop's "Down" brings the mine back, and each loop
// blows it up again (the loop lasts 7.5 s).
TEST_F(DemoTest, TheButtonsMineComesBackEveryLoop) {
  Load("explode_button.json");
  engine::GameObject* mine = demo->Find("Mine/avatar");
  auto* effect = demo->Find("Mine/effect")->GetComponent<engine::ParticleEffect>();
  for (int loop = 0; loop < 3; ++loop) {
    SCOPED_TRACE(loop);
    const float begins = loop * 7.5f + (loop ? kFrame : 0);
    StepTo(begins + 1.1f);  // "Down"
    EXPECT_TRUE(mine->ActiveSelf());
    StepTo(begins + 2.6f);  // "Explode"
    EXPECT_FALSE(mine->ActiveSelf());
    EXPECT_EQ(effect->PlayCount(), loop + 1);
    StepTo(begins + 7.4f);  // the loop's end: gone until the next "Down"
    EXPECT_FALSE(mine->ActiveSelf());
  }
}

// --- The gameplay scene's demonstrations ------------------------------------

// The game's own levels and tutorial table.
flow_testing::WorldOptions TheGame() {
  flow_testing::WorldOptions options;
  options.tutorials = true;
  options.gameLevels = true;
  return options;
}

// What each level of the game's list puts before the player, in order: the
// kinds of its nodes (a boss level's harpoons swipe like simple jumpers but
// count as harpoons), its hazards ("mine", "cat house", "killer") and its
// moving supports ("moving support"), named as demonstrations name their
// subjects (TutorialForLevel::Subject).
std::vector<std::set<std::string>> SubjectsByLevel(flow_testing::FlowWorld& world) {
  std::vector<std::set<std::string>> subjects;
  for (const engine::Template* level : world.gm().levels) {
    engine::GameObject* copy = world.scene().Instantiate(*level, nullptr);
    std::set<std::string>& here = subjects.emplace_back();
    std::vector<game::InteractiveObject*> nodes;
    copy->GetComponentsInChildren(nodes, true);
    for (const game::InteractiveObject* node : nodes) {
      here.insert(game::InteractiveObjectTypeName(node->interactiveType));
      if (node->gameObject().GetComponent<game::JumperHarpoonController>()) here.insert("JUMPER_HARPOON");
    }
    std::vector<game::ExplosiveObject*> explosives;
    copy->GetComponentsInChildren(explosives, true);
    for (const game::ExplosiveObject* e : explosives) here.insert(dynamic_cast<const game::Bomb*>(e) ? "mine" : "cat house");
    std::vector<game::Killer*> killers;
    copy->GetComponentsInChildren(killers, true);
    if (!killers.empty()) here.insert("killer");
    std::vector<game::Animated*> supports;
    copy->GetComponentsInChildren(supports, true);
    if (!supports.empty()) here.insert("moving support");
    world.scene().DestroyImmediate(copy);
  }
  return subjects;
}

// The table of the gameplay scene: a demonstration opens the first level
// that has its subject, and every subject a level brings that has a
// demonstration gets it there. (When the level list changes, this names the
// entry to change.)
TEST(GameplayTutorials, EachKindsFirstLevelOpensWithItsDemonstration) {
  flow_testing::FlowWorld world(TheGame());
  const game::Tutorials& tutorials = *world.gm().tutorials;
  const auto subjects = SubjectsByLevel(world);
  std::map<std::string, int> listed;
  for (std::size_t i = 0; i < tutorials.indexes.size(); ++i) listed[tutorials.tutorialsArray[i]->Subject()] = tutorials.indexes[i];

  std::vector<TutorialForLevel*> demos;
  world.Find("Tutorials").GetComponentsInChildren(demos, true);
  ASSERT_FALSE(demos.empty());
  for (const TutorialForLevel* demo : demos) {
    const std::string subject = demo->Subject();
    int first = -1;
    for (std::size_t level = 0; level < subjects.size() && first < 0; ++level) {
      if (subjects[level].count(subject)) first = static_cast<int>(level);
    }
    if (first < 0) {
      EXPECT_EQ(listed.count(subject), 0u) << subject << " is listed, but no level has one";
    } else {
      ASSERT_EQ(listed.count(subject), 1u) << subject << " first comes in level index " << first << ", which has no tutorial";
      EXPECT_EQ(listed[subject], first) << subject << " first comes in level index " << first;
    }
  }
}

// Nothing in a level is new to the player without a demonstration: every
// subject a level uses was shown on that level or before it. A
// demonstration shows more than its subject: the bazooka's blows up a mine,
// the zone's shows the jumpers inside it, and the simple jumper's leads to
// the finish and to death.
TEST(GameplayTutorials, EveryKindALevelUsesIsTaughtOnItOrBefore) {
  flow_testing::FlowWorld world(TheGame());
  const game::Tutorials& tutorials = *world.gm().tutorials;
  const std::map<std::string, std::vector<std::string>> alsoShown = {
      {"JUMPER_SIMPLE", {"DEATH", "FINISH"}},
      {"JUMPER_BAZUKA", {"mine"}},
      {"JUMPER_EXPLODE_BUTTON", {"mine"}},
      {"ROTATABLE_ZONE", {"JUMPER_IN_ZONE"}},
  };
  std::map<int, std::vector<std::string>> taughtAt;
  for (std::size_t i = 0; i < tutorials.indexes.size(); ++i) {
    const std::string subject = tutorials.tutorialsArray[i]->Subject();
    std::vector<std::string>& shown = taughtAt[tutorials.indexes[i]];
    shown.push_back(subject);
    if (alsoShown.count(subject)) shown.insert(shown.end(), alsoShown.at(subject).begin(), alsoShown.at(subject).end());
  }
  const auto subjects = SubjectsByLevel(world);
  ASSERT_EQ(subjects.size(), 30u);
  std::set<std::string> taught;
  for (std::size_t level = 0; level < subjects.size(); ++level) {
    if (taughtAt.count(static_cast<int>(level))) taught.insert(taughtAt[static_cast<int>(level)].begin(), taughtAt[static_cast<int>(level)].end());
    for (const std::string& subject : subjects[level]) {
      EXPECT_TRUE(taught.count(subject)) << "level " << level + 1 << " uses " << subject << ", taught on no level up to it";
    }
  }
}

// Every level of the table opens with its demonstration, which runs a few
// loops while the level waits behind it: the fish stays where the level put
// it, unharmed, no game event comes from the demonstration, and its shots do
// not shake the level's camera. A tap then starts play.
TEST(GameplayTutorials, DemonstrationsNeverTouchTheFishAndATapStartsPlay) {
  flow_testing::FlowWorld world(TheGame());
  int deaths = 0, hurts = 0, wins = 0;
  game::Player::deathDelegate.Subscribe([&](InteractiveObjectType) { ++deaths; });
  game::Player::hurtDelegate.Subscribe([&] { ++hurts; });
  game::Player::winDelegate.Subscribe([&] { ++wins; });
  game::Tutorials& tutorials = *world.gm().tutorials;
  const auto& shake = *world.Find("Main Camera").GetComponent<game::CameraShakeReceiver>();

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
      ASSERT_FALSE(shake.IsShaking()) << frame;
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

// Every demonstration of the scene, in the table or still waiting for its
// level, runs its loops and is hidden and shown again at awkward moments in
// the middle of the gameplay scene: the fish stays where it is, unharmed, no
// node of a demonstration becomes its own, and no game event is raised.
TEST(GameplayTutorials, NoDemonstrationEverTouchesTheFish) {
  flow_testing::FlowWorld world(TheGame());
  int events = 0;
  game::Player::deathDelegate.Subscribe([&](InteractiveObjectType) { ++events; });
  game::Player::hurtDelegate.Subscribe([&] { ++events; });
  game::Player::winDelegate.Subscribe([&] { ++events; });
  world.Tap("UI/Tutorial Button");
  ASSERT_EQ(world.gm().State(), game::GameState::GAMEPLAY);
  game::InteractiveObject* start = world.fish().currentInteractiveObject;
  const engine::Vec3 where = world.fish().gameObject().Position();
  engine::Text* tip = world.gm().tutorials->Tip();

  std::vector<TutorialForLevel*> demos;
  world.Find("Tutorials").GetComponentsInChildren(demos, true);
  for (TutorialForLevel* demo : demos) {
    SCOPED_TRACE(game::InteractiveObjectTypeName(demo->type));
    std::vector<game::InteractiveObject*> nodes;
    demo->gameObject().GetComponentsInChildren(nodes, true);
    // Hidden in each quarter second of the first loops, then a whole loop.
    for (const double shownFor : {0.25, 1.3, 2.1, 2.6, 3.4, 4.3, 5.2, 6.0, 7.0, 12.0}) {
      demo->Show(tip);
      for (int frame = 0; frame < static_cast<int>(shownFor * 60); ++frame) {
        world.Step();
        for (const game::InteractiveObject* node : nodes) ASSERT_FALSE(node->isCurrent) << node->gameObject().Path();
      }
      demo->Hide();
      world.Step(20);
    }
    demo->gameObject().SetActive(false);
  }
  EXPECT_EQ(events, 0);
  EXPECT_EQ(world.fish().currentInteractiveObject, start);
  EXPECT_EQ(world.fish().gameObject().Position(), where);
  EXPECT_TRUE(world.fish().IsAlive());
}

// A demonstration is a picture of play: its level objects and its fish are
// all drawn at one scale, so the fish stands on a jumper, or rides a cannon,
// at the size it has there in a level. (Scaling a whole demonstration down to
// fit the panel keeps that; scaling one of its objects does not.)
TEST(GameplayTutorials, EachDemonstrationShowsItsObjectsAtOneScale) {
  flow_testing::FlowWorld world(TheGame());
  auto scaleOf = [](const engine::GameObject& o) { return glm::length(engine::Vec3(o.WorldMatrix()[0])); };
  std::vector<TutorialForLevel*> demos;
  world.Find("Tutorials").GetComponentsInChildren(demos, true);
  for (TutorialForLevel* demo : demos) {
    SCOPED_TRACE(game::InteractiveObjectTypeName(demo->type));
    std::vector<const engine::GameObject*> shown;
    std::vector<game::InteractiveObject*> nodes;
    demo->gameObject().GetComponentsInChildren(nodes, true);
    for (const game::InteractiveObject* node : nodes) {
      if (node->gameObject().ActiveSelf()) shown.push_back(&node->gameObject());
    }
    std::vector<engine::Renderer*> renderers;
    demo->gameObject().GetComponentsInChildren(renderers, true);
    for (const engine::Renderer* r : renderers) {
      if (r->shape == "fish") shown.push_back(&r->gameObject());
    }
    ASSERT_GE(shown.size(), 2u);
    const float scale = scaleOf(*shown.front());
    for (const engine::GameObject* o : shown) EXPECT_NEAR(scaleOf(*o), scale, 1e-4f) << o->Path();
  }
}

// ResetBomb in the middle of a countdown stops it: no lamp lit, nothing
// charging, and no explosion later.
TEST_F(DemoTest, ResetBombMidCountdownStopsTheCountdown) {
  Load("bomb_jumper.json");
  engine::GameObject* jumper = demo->Find("Bomb Jumper");
  auto* bomb = jumper->GetComponent<game::JumperBombController>();
  auto* charger = jumper->GetComponent<game::Chargable>();
  StepTo(2.0f);  // "Charge" came just after 1 s; 1.5 s of countdown
  ASSERT_TRUE(bomb->IsBombActivated());
  ASSERT_GT(charger->StateCharge(), 0);
  bomb->ResetBomb();
  EXPECT_FALSE(bomb->IsBombActivated());
  EXPECT_FALSE(charger->IsCharging());
  EXPECT_EQ(charger->StateCharge(), 0);
  for (const engine::Renderer* lamp : charger->chargingRenderers) EXPECT_EQ(lamp->material().color, game::Const::UNCHARGED_COLOR);
  StepTo(4.4f);
  EXPECT_EQ(jumper->GetComponent<game::InteractiveObject>()->interactiveType, InteractiveObjectType::JUMPER_BOMB);
}

// The fish stands on the bomb while its lamps count and jumps off in time:
// when the bomb goes off, the fish is on the next platform; the next loop
// puts it back on the bomb.
TEST_F(DemoTest, TheBombsFishJumpsOffBeforeItGoesOff) {
  Load("bomb_jumper.json");
  const game::InteractiveObject& bomb = *demo->Find("Bomb Jumper")->GetComponent<game::InteractiveObject>();
  const game::InteractiveObject& escape = *demo->Find("Right")->GetComponent<game::InteractiveObject>();
  const engine::GameObject& fish = *demo->Find("Fish");
  const auto apart = [](const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.y - b.y)); };
  StepTo(1.1f);  // "Charge" just after 1 s
  EXPECT_LT(apart(fish.Position(), bomb.LandingPosition()), 1e-3f);
  while (bomb.interactiveType == InteractiveObjectType::JUMPER_BOMB && world.runtime->clock().Now() - shownAt < 4) world.Step();
  ASSERT_EQ(bomb.interactiveType, InteractiveObjectType::JUMPER_BOMB_EXPLODED);
  EXPECT_LT(apart(fish.Position(), escape.LandingPosition()), 1e-3f);
  EXPECT_EQ(tip->text, game::TutorialTip(*world.runtime, TutorialMessage::JUMP_OFF_IN_TIME));
  StepTo(5.6f);  // the next loop's "Charge"
  EXPECT_LT(apart(fish.Position(), bomb.LandingPosition()), 1e-3f);
}

// The bomb jumper's demonstration counts down and explodes; a player who
// taps it away mid-countdown, or between the explosion and the re-arming,
// finds it armed at the next load of the level, and nothing ever kills.
TEST(GameplayTutorials, TheBombDemonstrationHiddenAtAnyMomentNeverKills) {
  for (const double hiddenAt : {1.6, 3.2, 4.55}) {
    SCOPED_TRACE(hiddenAt);
    flow_testing::WorldOptions options = TheGame();
    options.editScene = [](nlohmann::json& scene) {
      for (auto& object : scene["objects"]) {
        if (object.value("name", "") != "Tutorials") continue;
        object["components"][0]["tutorialsArray"] = {"Tutorials/Bomb Jumper"};
        object["components"][0]["indexes"] = {0};
      }
    };
    flow_testing::FlowWorld world(options);
    std::vector<InteractiveObjectType> deaths;
    game::Player::deathDelegate.Subscribe([&](InteractiveObjectType k) { deaths.push_back(k); });
    ASSERT_EQ(world.gm().State(), game::GameState::TUTORIAL);
    auto* bomb = world.Find("Tutorials/Bomb Jumper/Bomb Jumper").GetComponent<game::JumperBombController>();
    auto* node = world.Find("Tutorials/Bomb Jumper/Bomb Jumper").GetComponent<game::InteractiveObject>();
    world.StepSeconds(hiddenAt);
    world.Tap("UI/Tutorial Button");
    ASSERT_EQ(world.gm().State(), game::GameState::GAMEPLAY);
    world.StepSeconds(1);
    world.gm().LoadLevelFromUI(0);
    world.StepSeconds(0.5);
    ASSERT_EQ(world.gm().State(), game::GameState::TUTORIAL);
    EXPECT_FALSE(bomb->IsBombActivated());
    EXPECT_EQ(node->interactiveType, InteractiveObjectType::JUMPER_BOMB);
    world.StepSeconds(12);
    EXPECT_TRUE(deaths.empty());
    EXPECT_TRUE(world.fish().IsAlive());
    EXPECT_EQ(world.gm().State(), game::GameState::TUTORIAL);
  }
}

// A boss level that opens with a tutorial (the harpoon's comes with the
// first boss): the fight begins when play does, so the boss does not attack
// the fish while the player watches.
TEST(GameplayTutorials, ABossWaitsUntilItsLevelsTutorialIsTappedAway) {
  flow_testing::WorldOptions options = TheGame();
  options.editScene = [](nlohmann::json& scene) {
    for (auto& object : scene["objects"]) {
      if (object.value("name", "") == "Tutorials") {
        object["components"][0]["tutorialsArray"] = {"Tutorials/Harpoon"};
        object["components"][0]["indexes"] = {0};
      }
      if (object.value("name", "") == "Game Manager") object["components"][0]["levels"] = {"levels/boss_eel.json"};
    }
  };
  flow_testing::FlowWorld world(options);
  int harmed = 0;
  game::Player::hurtDelegate.Subscribe([&] { ++harmed; });
  game::Player::deathDelegate.Subscribe([&](InteractiveObjectType) { ++harmed; });
  ASSERT_EQ(world.gm().State(), game::GameState::TUTORIAL);
  std::vector<game::Boss*> bosses;
  world.gm().CurrentLevelObject()->GetComponentsInChildren(bosses);
  ASSERT_EQ(bosses.size(), 1u);
  game::Boss& boss = *bosses[0];
  // Idle in every frame of the tutorial, however long it stays up.
  int frames = 0, idle = 0;
  for (; frames < 30 * 60; ++frames) {
    world.Step();
    idle += boss.GetState() == game::Boss::State::IDLE;
  }
  EXPECT_EQ(idle, frames);
  EXPECT_EQ(world.gm().State(), game::GameState::TUTORIAL);
  EXPECT_EQ(boss.GetState(), game::Boss::State::IDLE);
  EXPECT_EQ(harmed, 0);

  world.Tap("UI/Tutorial Button");
  ASSERT_EQ(world.gm().State(), game::GameState::GAMEPLAY);
  // The cycle starts with play: a whole idle pause first. A boss that had
  // counted the tutorial's time would prepare, attack and recharge in the
  // first three frames of play, a full salvo at once.
  const float play = world.Now();
  while (world.Now() - play < boss.pauseTime - 0.05f) {
    ASSERT_EQ(boss.GetState(), game::Boss::State::IDLE) << world.Now() - play << " s into play";
    world.Step();
  }
  world.StepSeconds(0.15);
  EXPECT_EQ(boss.GetState(), game::Boss::State::PREPARE_ATTACK);
}

}  // namespace
