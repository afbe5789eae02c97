// Boss levels in the game flow: the setup hands the boss the fish and the
// camera the anchor, a level marked as a boss fight must have its boss, a
// beaten boss wins the level once, and a restart leaves nothing behind.
#include <gtest/gtest.h>

#include "boss_world.h"
#include "bosses/between_player_and_boss.h"
#include "bosses/boss.h"
#include "bosses/owl_boss.h"
#include "engine/render.h"
#include "flow_world.h"
#include "world/player_start.h"

namespace {

using flow_testing::FlowWorld;
using GameState = game::GameManager::GameState;

// The boss is looked up through the level's PlayerStart on each call, without a check for null, so
// the level must be loaded and have a boss. A reference from before a reload belongs to the old
// copy; fetch it again afterwards.
game::Boss& BossOf(FlowWorld& w) {
  return *w.LevelObject("_PlayerStart")->GetComponent<game::PlayerStart>()->boss;
}

TEST(BossLevel, SetupHandsTheBossTheFishAndTheCameraTheAnchor) {
  FlowWorld w;
  w.gm().LoadLevelFromUI(w.AddTestLevel("boss_level.json"));
  w.Step();
  game::Boss& boss = BossOf(w);
  // The pointer is followed in the next lines, so an unset one must end the test here.
  ASSERT_NE(boss.betweenPlayerAndBoss, nullptr);
  EXPECT_EQ(boss.betweenPlayerAndBoss->player, &w.fish().gameObject());
  EXPECT_EQ(w.gm().virtualCamera->follow, &boss.betweenPlayerAndBoss->gameObject());
  EXPECT_TRUE(w.fish().IsBossMode());
  EXPECT_EQ(w.fish().Lifes(), 3);
  // Back on a plain level the camera follows the fish again.
  w.gm().LoadLevelFromUI(0);
  w.Step();
  EXPECT_EQ(w.gm().virtualCamera->follow, &w.fish().gameObject());
}

TEST(BossLevel, ALevelMarkedAsABossFightWithoutABossIsRefusedWhenItLoads) {
  boss_testing::BossWorld w;
  // PlayerStart has isBossLevel set but names no boss; that is the one rule this level is meant to
  // break. Start has both its next objects set so that no other complaint comes first.
  const std::string error = w.LoadError(nlohmann::json::parse(R"({"name": "Level", "children": [
    {"name": "_PlayerStart", "components": [{"type": "PlayerStart", "startInteractiveObject": "Start", "isBossLevel": true}]},
    {"template": "templates/jumper.json", "name": "Start", "override": {"InteractiveObject": {"nextObjects": ["End", "End"]}}},
    {"template": "templates/finish.json", "name": "End"}]})"));
  // The message has to name the source, the object's path and the component, so that whoever edits
  // a level can find the faulty entry.
  EXPECT_NE(error.find("test fixture: object 'Level/_PlayerStart', component 'PlayerStart'"), std::string::npos) << error;
  EXPECT_NE(error.find("a boss level needs its 'boss'"), std::string::npos) << error;
}

TEST(BossLevel, WhatABossReadsFromItsDataIsCheckedWhenTheLevelLoads) {
  struct Case {
    const char* copy;  // a boss template's copy in a level named "Level"
    const char* message;
  };
  // Each entry breaks a single rule of an otherwise complete template. The eel's first case
  // overrides just the targets, so two aim points meet the template's three tail tips; in the
  // owl's case the null is the second entry and is reported as index 1, counted from 0.
  const Case cases[] = {
      {R"({"template": "templates/bosses/eel.json", "name": "Eel",
           "override": {"ElectricEelBoss": {"targets": ["Eel/Aims/Aim 1", "Eel/Aims/Aim 2"]}}})",
       "'targets' needs an aim point for each of the 3 'tailTips', found 2"},
      {R"({"template": "templates/bosses/eel.json", "name": "Eel",
           "override": {"ElectricEelBoss": {"tailTips": ["Eel/Body/Tail/Tip 1"]}}})",
       "'tailTips' needs at least 2 entries, found 1"},
      {R"({"template": "templates/bosses/owl.json", "name": "Owl",
           "override": {"OwlBoss": {"targets": ["Owl/Aims/Aim 1", null, "Owl/Aims/Aim 3"]}}})",
       "'targets[1]' is empty"},
      {R"({"template": "templates/bosses/grass.json", "name": "Grass",
           "override": {"GrassBoss": {"bottomWeapon": ["Grass/Container/Spots/Spot 1", "Grass/Container/Spots/Spot 2",
                                                       "Grass/Container/Spots/Spot 3", "Grass/Container/Spots/Spot 4"]}}})",
       "'bottomWeapon' needs exactly 5 ground spots, found 4"},
      {R"({"template": "templates/bosses/hedgehog.json", "name": "Hedgehog", "tag": "Untagged"})",
       "a boss's object must carry the tag \"Boss\""},
      {R"({"template": "templates/bosses/tesla_jumper.json", "name": "Switch"})", "'tesla' must be set"},
  };
  boss_testing::BossWorld w;
  for (const Case& c : cases) {
    // The raw string leaves the children's array open; the copy goes in as its one element and
    // "]}" closes array and level.
    const std::string error =
        w.LoadError(nlohmann::json::parse(std::string(R"({"name": "Level", "children": [)") + c.copy + "]}"));
    EXPECT_NE(error.find(c.message), std::string::npos) << c.copy << "\n" << error;
  }
}

TEST(BossLevel, ABeatenBossWinsTheLevelOnceHoweverOftenItIsHitAfterwards) {
  FlowWorld w;
  const int index = w.AddTestLevel("boss_level.json");
  w.gm().LoadLevelFromUI(index);
  w.Step();
  int wins = 0;
  game::Player::winDelegate.Subscribe([&] { ++wins; });
  game::Boss& boss = BossOf(w);
  // Six hits are more than this boss can take, and the step after each lets the game react, so a
  // second win would have time to show up.
  for (int hit = 0; hit < 6; ++hit) {
    boss.Hurt();
    w.Step();
  }
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(w.gm().State(), GameState::PLAYER_IS_WON);
  // The index moves on at the moment of the win, while the saved MAX_LEVEL is the level just
  // beaten. The check after the win screen makes sure the index has not moved a second time.
  EXPECT_EQ(w.gm().currentLevelIndex, index + 1);
  EXPECT_EQ(w.Pref("MAX_LEVEL"), index);
  w.StepSeconds(2);
  EXPECT_EQ(w.gm().State(), GameState::WIN_SCREEN);
  EXPECT_EQ(w.gm().currentLevelIndex, index + 1);
}

TEST(BossLevel, AFishBeatenByTheBossDiesOnceHoweverOftenItIsHitAfterwards) {
  FlowWorld w;
  w.gm().LoadLevelFromUI(w.AddTestLevel("boss_level.json"));
  w.Step();
  int deaths = 0;
  game::Player::deathDelegate.Subscribe([&](game::InteractiveObjectType) { ++deaths; });
  for (int hit = 0; hit < 8; ++hit) {
    game::Player::hurtDelegate.Raise();
    // Waiting a little longer than HURT_DELAY makes each hit count for itself. From 3 lifes the
    // fourth hit leads to -1 and death; the other four must change nothing, which is why the lifes
    // are still -1 at the end.
    w.StepSeconds(game::Player::HURT_DELAY + 0.1);
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(w.fish().Lifes(), -1);
  EXPECT_EQ(w.gm().State(), GameState::GAME_OVER_SCREEN);
}

TEST(BossLevel, ARestartAfterADefeatLeavesNoAnchorOrFeatherOfTheOldCopy) {
  FlowWorld w;
  // The owl's level is added at the end of the list, so its index is the count minus one.
  w.gm().levels.push_back(&w.runtime->assets().LoadTemplate("levels/boss_owl.json"));
  w.gm().LoadLevelFromUI(w.gm().LevelCount() - 1);
  auto* owl = dynamic_cast<game::OwlBoss*>(&BossOf(w));
  ASSERT_NE(owl, nullptr);
  // Into the attack: the thrown feathers have left their holders.
  while (owl->GetState() != game::Boss::State::ATTACK) w.Step();
  while (!owl->IsDefeated()) owl->Hurt();  // as many hits as the owl's lifes in its arena take
  w.Step();
  // The restart must come after the boss is gone, with feathers already thrown: they hang outside
  // their holders then and would be easy to leave behind.
  ASSERT_EQ(owl->GetState(), game::Boss::State::GONE);
  w.gm().RestartCurrentLevel();
  w.Step();
  // One anchor and three feathers are what a single copy of the level holds; four feathers would
  // mean that one of the old copy is still there.
  EXPECT_EQ(w.CountLive("Camera Anchor"), 1);
  EXPECT_EQ(w.CountLive("Feather"), 3);
  w.scene().ForEachObject([&](engine::GameObject& o) {
    if (o.Name() == "Feather") {
      // The count alone could be right with an old feather in place of a new one, so each must
      // also belong to the current level object.
      EXPECT_TRUE(o.IsDescendantOf(w.gm().CurrentLevelObject()));
    }
  });
}

}  // namespace
