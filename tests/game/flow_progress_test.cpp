// The stored progress: how the level index moves on a win, a random level and
// the level select, and that it never leaves the levels that exist.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flow_world.h"

namespace {

using flow_testing::FlowWorld;
using flow_testing::GameManagerData;
using flow_testing::StoredPrefs;
using flow_testing::WorldOptions;
using game::GameManager;
using GameState = game::GameManager::GameState;

// Raises the static delegate directly, so no level has to be played; a FlowWorld must be alive to
// react to it.
void Win() { game::Player::winDelegate.Raise(); }

TEST(FlowProgress, AWinStoresTheProgressThenMovesOn) {
  struct Case {
    const char* name;
    int storedMax;  // -1: absent
    int playing;
    int maxAfter;   // -1: still absent
    int currentAfter;
    int next;
  };
  // The third row shows the rule best: with index 1 played and 3 stored as the highest, a win
  // keeps 3 as the highest, stores 3 as current and moves on to 4, not 2. Progress follows the
  // highest level reached, not the one just won.
  const Case cases[] = {
      {"first level from a fresh store", -1, 0, -1, 0, 1},
      {"normal progress", 1, 2, 2, 2, 3},
      {"a level below the highest", 3, 1, 3, 3, 4},
      {"the highest level again", 3, 3, 3, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldOptions options;
    options.prefs["CURRENT_LEVEL_V2"] = c.playing;
    if (c.storedMax >= 0) options.prefs["MAX_LEVEL"] = c.storedMax;
    FlowWorld w(options);
    GameManager& gm = w.gm();
    ASSERT_EQ(gm.currentLevelIndex, c.playing);
    Win();
    // HasKey tells an absent key from a stored 0: in the first row, winning index 0 writes no
    // MAX_LEVEL.
    EXPECT_EQ(w.runtime->prefs().HasKey("MAX_LEVEL"), c.maxAfter >= 0);
    if (c.maxAfter >= 0) {
      EXPECT_EQ(w.Pref("MAX_LEVEL"), c.maxAfter);
    }
    EXPECT_EQ(w.Pref("CURRENT_LEVEL_V2"), c.currentAfter);
    EXPECT_EQ(gm.currentLevelIndex, c.next);
    const auto* event = w.LastEvent("deaths_for_level");
    ASSERT_NE(event, nullptr);
    // The event carries the index already moved on: 1 after winning index 0, but 4 after winning
    // index 1 when 3 is the highest.
    EXPECT_EQ(event->params.at("level_index"), c.next);
  }
}

TEST(FlowProgress, DeathsAreReportedWithTheWonLevelCountedFromOne) {
  FlowWorld w(StoredPrefs({{"CURRENT_LEVEL_V2", 3}, {"MAX_LEVEL", 3}}));
  GameManager& gm = w.gm();
  for (int i = 0; i < 2; ++i) {
    game::Player::deathDelegate.Raise(game::InteractiveObjectType::DEATH);
    // The end screen comes up only after DELAY_AFTER_EVENT; the extra 0.1 s steps past it, so the
    // touch below restarts the level.
    w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.1);
    gm.ProcessTouch();
  }
  Win();
  const auto* event = w.LastEvent("deaths_for_level");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->params.at("level_index"), 4);
  EXPECT_EQ(event->params.at("deaths"), 2);

  w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.1);
  gm.ProcessTouch();
  Win();
  // The earlier win used up the count, so a level won without deaths reports 0, not 2.
  EXPECT_EQ(w.LastEvent("deaths_for_level")->params.at("deaths"), 0);
}

TEST(FlowProgress, ARandomLevelComesFromBelowTheHighestReached) {
  {
    // The braces end this world before the next is built, since Player's delegates are static and
    // both would share them.
    FlowWorld w;  // no highest level stored
    for (int i = 0; i < 10; ++i) {
      w.gm().LoadRandomLevel();
      EXPECT_EQ(w.gm().currentLevelIndex, 0);
    }
  }
  FlowWorld w(StoredPrefs({{"MAX_LEVEL", 3}}));
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    w.gm().LoadRandomLevel();
    seen.insert(w.gm().currentLevelIndex);
    EXPECT_EQ(w.gm().CurrentLevelObject()->Name(), "Level " + std::to_string(w.gm().currentLevelIndex + 1));
  }
  // The highest level itself is left out: a stored 3 gives 0 to 2. With even odds, 60 draws would
  // miss one of the three less than once in ten billion runs.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(FlowProgress, LevelSelectPlaysTheChosenLevel) {
  FlowWorld w;
  w.gm().LoadLevelFromUI(3);
  EXPECT_EQ(w.gm().currentLevelIndex, 3);
  EXPECT_EQ(w.gm().CurrentLevelObject()->Name(), "Level 4");
  // This event counts levels from 0, unlike the deaths event checked above.
  EXPECT_EQ(w.LastEvent("load_level")->params.at("level_index"), 3);
}

TEST(FlowProgress, TestLevelModePlaysTheEditorLevelButStillStoresProgress) {
  WorldOptions options = StoredPrefs({{"CURRENT_LEVEL_V2", 1}, {"MAX_LEVEL", 1}});
  options.editScene = [](nlohmann::json& scene) {
    // Has to be a reference: edits to a copy would never reach the scene.
    nlohmann::json& gm = GameManagerData(scene);
    gm["testLevelMode"] = true;
    gm["currentLevelIndex"] = 3;
  };
  FlowWorld w(options);
  EXPECT_EQ(w.gm().currentLevelIndex, 3);
  EXPECT_EQ(w.gm().CurrentLevelObject()->Name(), "Level 4");
  Win();
  EXPECT_EQ(w.Pref("MAX_LEVEL"), 3);
  EXPECT_EQ(w.Pref("CURRENT_LEVEL_V2"), 3);
}

TEST(FlowProgress, AStoredLevelOutsideTheLevelsPlaysTheNearestOne) {
  struct Case {
    int stored;
    int played;
  };
  // Valid indices are 0 to 4, so 9 and 5 are brought down to 4, and -3 up to 0.
  const Case cases[] = {{9, 4}, {5, 4}, {-3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    FlowWorld w(StoredPrefs({{"CURRENT_LEVEL_V2", c.stored}}));
    EXPECT_EQ(w.gm().currentLevelIndex, c.played);
    EXPECT_EQ(w.gm().CurrentLevelObject()->Name(), "Level " + std::to_string(c.played + 1));
    EXPECT_TRUE(w.runtime->log().Contains("Level index " + std::to_string(c.stored) + " is outside the 5 levels"));
    // The stored key is left as it was until the next win writes progress.
    EXPECT_EQ(w.Pref("CURRENT_LEVEL_V2"), c.stored);
  }
}

TEST(FlowProgress, AfterTheLastLevelTheLastLevelIsPlayedAgain) {
  FlowWorld w(StoredPrefs({{"CURRENT_LEVEL_V2", 4}, {"MAX_LEVEL", 3}}));
  GameManager& gm = w.gm();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The win moves on to index 5, as the event shows; the touch then sets up the level and brings
    // the index back to 4. The second round checks that this repeats.
    Win();
    EXPECT_EQ(w.Pref("MAX_LEVEL"), 4);
    EXPECT_EQ(w.Pref("CURRENT_LEVEL_V2"), 4);
    EXPECT_EQ(w.LastEvent("deaths_for_level")->params.at("level_index"), 5);
    w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.1);
    ASSERT_EQ(gm.State(), GameState::WIN_SCREEN);
    gm.ProcessTouch();
    EXPECT_EQ(gm.currentLevelIndex, 4);
    EXPECT_EQ(gm.CurrentLevelObject()->Name(), "Level 5");
    EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
    EXPECT_TRUE(w.runtime->log().Contains("Level index 5 is outside the 5 levels, playing level index 4"));
  }
  // A highest level recorded past the levels (a build with more of them)
  // neither breaks the index nor is overwritten.
  w.runtime->prefs().SetInt("MAX_LEVEL", 12);
  Win();
  EXPECT_EQ(w.Pref("MAX_LEVEL"), 12);
  // The current level follows the highest one only within the levels there are: 4 here, not 12.
  EXPECT_EQ(w.Pref("CURRENT_LEVEL_V2"), 4);
  w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.1);
  gm.ProcessTouch();
  EXPECT_EQ(gm.CurrentLevelObject()->Name(), "Level 5");
}

}  // namespace
