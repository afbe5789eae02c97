// Whole runs of the gameplay scene driven by swipes and taps, as a player
// plays them.
//
// The winning swipes of the five levels (L = left, R = right; any other swipe
// lands on a death):
//   level 1  R L R        1 can,  50 worms a can
//   level 2  L L R L      2 cans, 50
//   level 3  R R L L      2 cans, 75
//   level 4  L R R L R    3 cans, 75
//   level 5  R L L R R L  3 cans, 100
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui.h"
#include "flow_world.h"

namespace {

using flow_testing::FlowWorld;
using game::GameManager;
using GameState = game::GameManager::GameState;

struct LevelRun {
  const char* moves;
  int cans;
  int pricePerCan;
};
const LevelRun kLevels[] = {
    {"RLR", 1, 50}, {"LLRL", 2, 50}, {"RRLL", 2, 75}, {"LRRLR", 3, 75}, {"RLLRRL", 3, 100},
};

void WaitForPanel(FlowWorld& w) { w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.2); }

TEST(FlowPlay, EveryLevelIsWonByItsSwipesAndPaysItsCans) {
  FlowWorld w;
  GameManager& gm = w.gm();
  int balance = 0;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    ASSERT_EQ(gm.CurrentLevelObject()->Name(), "Level " + std::to_string(i + 1));
    ASSERT_EQ(gm.State(), GameState::GAMEPLAY);
    w.Play(kLevels[i].moves);
    ASSERT_EQ(gm.State(), GameState::PLAYER_IS_WON);
    EXPECT_EQ(w.hud().pickedCans, kLevels[i].cans);
    WaitForPanel(w);
    ASSERT_EQ(gm.State(), GameState::WIN_SCREEN);
    const int paid = kLevels[i].cans * kLevels[i].pricePerCan;
    balance += paid;
    EXPECT_EQ(w.Find("UI/Win Panel/Worms Counter/Worms").GetComponent<engine::Text>()->text,
              "+" + std::to_string(paid) + "*");
    EXPECT_EQ(w.Pref("WORMS_AMOUNT"), balance);
    EXPECT_EQ(w.Pref("CURRENT_LEVEL_V2"), i);
    EXPECT_EQ(w.Pref("MAX_LEVEL"), i);
    w.Tap("UI/Win Panel/Card");
  }
  // Past the last level the last one is played again.
  EXPECT_EQ(gm.CurrentLevelObject()->Name(), "Level 5");
  EXPECT_EQ(gm.currentLevelIndex, 4);
  EXPECT_EQ(w.hud().wormsCount, 825);
}

TEST(FlowPlay, AWrongSwipeKillsAndATapOnThePanelRestartsTheLevel) {
  FlowWorld w;
  GameManager& gm = w.gm();
  w.Play("RL");  // the can of level 1 is picked on the second landing
  ASSERT_EQ(w.hud().pickedCans, 1);
  w.Play("L");
  EXPECT_EQ(gm.State(), GameState::PLAYER_IS_DEAD);
  EXPECT_FALSE(w.fish().IsAlive());
  WaitForPanel(w);
  ASSERT_EQ(gm.State(), GameState::GAME_OVER_SCREEN);
  w.Tap("UI/Restart Panel/Card");
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_EQ(gm.CurrentLevelObject()->Name(), "Level 1");
  EXPECT_EQ(w.hud().pickedCans, 0);
  // The level plays from the start again, can included.
  w.Play("RLR");
  WaitForPanel(w);
  EXPECT_EQ(w.Find("UI/Win Panel/Worms Counter/Worms").GetComponent<engine::Text>()->text, "+50*");
  EXPECT_EQ(w.Pref("WORMS_AMOUNT"), 50);
}

// The built game, run headless on an input script.
TEST(FlowPlay, TheHeadlessGameWinsTheFirstLevelFromAScript) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("leapfin-flow-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  {
    // Level 1: right, left, right; then a tap on the win panel.
    std::ofstream script(dir / "input.txt");
    script << "0.50 down 540 700\n0.53 move 640 700\n0.56 up 740 700\n"
              "2.50 down 540 700\n2.53 move 440 700\n2.56 up 340 700\n"
              "4.50 down 540 700\n4.53 move 640 700\n4.56 up 740 700\n"
              "8.00 press UI/Win Panel/Card\n";
  }
  const std::string command = std::string(LEAPFIN_BINARY) + " --headless --scene Gameplay --seconds 9 --data-dir " +
                              (dir / "data").string() + " --input " + (dir / "input.txt").string() +
                              " --dump-state " + (dir / "state.json").string() + " --log " +
                              (dir / "log.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dir / "state.json");
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["state"], "GAMEPLAY");
  EXPECT_EQ(state["currentLevelIndex"], 1);
  std::ifstream sceneFile(LEAPFIN_ASSET_DIR "/scenes/Gameplay.json");
  nlohmann::json scene = nlohmann::json::parse(sceneFile);
  EXPECT_EQ(state["levelCount"], flow_testing::GameManagerData(scene)["levels"].size());
  EXPECT_EQ(state["wormsCount"], 50);
  EXPECT_EQ(state["pickedCans"], 0);
  EXPECT_EQ(state["priceForCan"], 50);
  EXPECT_EQ(state["prefs"]["WORMS_AMOUNT"], 50);
  EXPECT_EQ(state["prefs"]["CURRENT_LEVEL_V2"], 0);
  fs::remove_all(dir);
}

}  // namespace
