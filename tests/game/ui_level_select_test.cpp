// The level-select screen: cells in a 5 by 6 grid, numbered from 1, locked
// above the levels open to the player, pages when the game has more levels
// than a page holds, an unlocked cell that loads its level, a locked one
// that shakes, the player's progress on the cells, and the ways back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio_source.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "flow_world.h"
#include "ui/level_select.h"
#include "ui_support.h"

namespace {

using game::LevelItem;
using game::LevelProgress;

// Three sources open levels, and the results add up: a "MAX_LEVEL" above 0 opens everything up to
// the level after it, the current level opens itself and all below, and a "LEVEL_CANS_n" key opens
// just n and n + 1. So 7 won out of order gives 0, 7 and 8, with 1 to 6 still locked. Level 0 is
// open whatever the store holds.
TEST(LevelProgress, AWonLevelAndTheOneAfterItAreOpen) {
  struct Case {
    const char* name;
    std::map<std::string, std::int32_t> stored;
    int current;
    std::vector<int> open;  // of levels 0..9
  };
  const Case cases[] = {
      {"a fresh store", {}, 0, {0}},
      // "MAX_LEVEL" 0 cannot tell a won first level from none; the cans can.
      {"level 1 won, played again", {{"LEVEL_CANS_0", 0}}, 0, {0, 1}},
      {"the highest level recorded and the one after it", {{"MAX_LEVEL", 3}}, 0, {0, 1, 2, 3, 4}},
      {"the level being played and all below it", {{"MAX_LEVEL", 1}}, 4, {0, 1, 2, 3, 4}},
      {"a level won out of order", {{"LEVEL_CANS_7", 2}}, 0, {0, 7, 8}},
      {"the last level won opens nothing past the list", {{"LEVEL_CANS_9", 1}}, 0, {0, 9}},
  };
  for (const Case& c : cases) {
    engine::PreferenceStore prefs;
    for (const auto& [key, value] : c.stored) prefs.SetInt(key, value);
    const LevelProgress progress(prefs, 10, c.current);
    std::vector<int> open;
    // Starts below the list on purpose: if -1 counted as open, it would head the result and break
    // the match.
    for (int i = -1; i <= 10; ++i) {
      if (progress.IsOpen(i) && i < 10) open.push_back(i);
    }
    EXPECT_EQ(open, c.open) << c.name;
  }
}

// Counts are clamped to 0..3 when read, so 9 becomes 3 and -4 becomes 0. Level 2 still counts as
// won, because its key exists; level 3 has no key, so it reads as 0 cans and not won.
TEST(LevelProgress, StoredCansAreReadWithinTheThreeSlots) {
  engine::PreferenceStore prefs;
  prefs.SetInt("LEVEL_CANS_0", 2);
  prefs.SetInt("LEVEL_CANS_1", 9);   // edited by hand
  prefs.SetInt("LEVEL_CANS_2", -4);
  const LevelProgress progress(prefs, 4, 0);
  EXPECT_EQ(progress.MostCans(0), 2);
  EXPECT_EQ(progress.MostCans(1), 3);
  EXPECT_EQ(progress.MostCans(2), 0);
  EXPECT_TRUE(progress.IsWon(2));
  EXPECT_EQ(progress.MostCans(3), 0);
  EXPECT_FALSE(progress.IsWon(3));
}

// Column x spans x/5 to (x+1)/5. Rows count down from the top while anchors grow upwards, so row y
// spans 1 - (y+1)/6 to 1 - y/6: cell (2, 1) gets 0.4 to 0.6 across and 4/6 to 5/6 up.
TEST(LevelItem, FillsItsCellOfTheGridAndShowsItsNumberFromOne) {
  ui_testing::UiWorld world;
  struct Case {
    int x, y, level;
    engine::Vec2 min, max;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 0, {0, 5.0f / 6}, {0.2f, 1}, "1"},
      {4, 5, 29, {0.8f, 0}, {1, 1.0f / 6}, "30"},
      {2, 1, 9, {0.4f, 4.0f / 6}, {0.6f, 5.0f / 6}, "10"},
  };
  for (const Case& c : cases) {
    engine::GameObject* cell = world.Place("templates/ui/level_item.json");
    LevelItem& item = *cell->GetComponent<LevelItem>();
    // Set before InitWithPosition, so that the call can use it for the cell's text.
    item.levelNumber = c.level;
    item.InitWithPosition(c.x, c.y);
    const auto& rect = *cell->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect.anchorMin.x, c.min.x, 1e-6f) << c.x << "," << c.y;
    EXPECT_NEAR(rect.anchorMin.y, c.min.y, 1e-6f) << c.x << "," << c.y;
    EXPECT_NEAR(rect.anchorMax.x, c.max.x, 1e-6f) << c.x << "," << c.y;
    EXPECT_NEAR(rect.anchorMax.y, c.max.y, 1e-6f) << c.x << "," << c.y;
    EXPECT_EQ(item.numberText->text, c.text);
    // Each call registers the click once more.
    EXPECT_EQ(cell->GetComponent<engine::Button>()->onClick.Count(), 1u);
    // Nothing removes the earlier registration, so a cell should be initialised once in its life;
    // after a second call one click has two handlers.
    item.InitWithPosition(c.x, c.y);
    EXPECT_EQ(cell->GetComponent<engine::Button>()->onClick.Count(), 2u);
  }
}

class LevelSelect : public ::testing::Test {
 protected:
  // Walks the real path by taps, from play to the pause menu to the level select. A failed ASSERT
  // leaves only this helper, not the calling test, so later failures in a test may stem from here.
  void Open(flow_testing::FlowWorld& w) {
    w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
    ASSERT_EQ(w.gm().State(), game::GameState::PAUSE_SCREEN);
    w.Tap("UI/Pause Panel/Main Menu/Level Select");
    ASSERT_TRUE(w.Find("UI/Pause Panel/Level Select").ActiveInHierarchy());
  }
  // Takes the level index from 0, while pages and cells are named from 1, 30 cells to a page:
  // index 32 becomes "Page 2" and "Level 33".
  static std::string Cell(int level) {
    return "UI/Pause Panel/Level Select/Page " + std::to_string(level / 30 + 1) + "/Levels/Level " +
           std::to_string(level + 1);
  }
  static LevelItem& Item(flow_testing::FlowWorld& w, int level) { return *w.Find(Cell(level)).GetComponent<LevelItem>(); }
  // Looks at the whole chain of parents, so something switched on inside a hidden panel counts as
  // not shown.
  static bool Shown(flow_testing::FlowWorld& w, const std::string& path) { return w.Find(path).ActiveInHierarchy(); }
};

TEST_F(LevelSelect, LocksFollowTheHighestLevelReached) {
  struct Case {
    int maxLevel, currentLevel;
    int lastOpen;
  };
  const Case cases[] = {
      {0, 0, 0},
      // The highest level recorded was won: the one after it is open too.
      {3, 0, 4},
      // The level being played is never locked.
      {1, 4, 4},
  };
  for (const Case& c : cases) {
    // The preferences go in as the world is built, so each case needs a world of its own.
    flow_testing::FlowWorld w(
        flow_testing::StoredPrefs({{"MAX_LEVEL", c.maxLevel}, {"CURRENT_LEVEL_V2", c.currentLevel}}));
    w.StepSeconds(0.5);
    Open(w);
    for (int level = 0; level < w.gm().LevelCount(); ++level) {
      const LevelItem& item = Item(w, level);
      const bool open = level <= c.lastOpen;
      EXPECT_EQ(item.isClickable, open) << "max " << c.maxLevel << ", level " << level;
      // The lock image and the click flag must always disagree, or a cell would look open and
      // refuse the tap, or the reverse.
      EXPECT_EQ(item.lockImage->Enabled(), !open) << "max " << c.maxLevel << ", level " << level;
    }
  }
}

TEST_F(LevelSelect, ALockedCellDoesNothingAndAnOpenOneLoadsItsLevel) {
  // "MAX_LEVEL" 2 opens indices 0 to 3, which makes index 4 the first locked cell.
  flow_testing::FlowWorld w(flow_testing::StoredPrefs({{"MAX_LEVEL", 2}}));
  w.StepSeconds(0.5);
  Open(w);
  w.Tap(Cell(4));
  EXPECT_EQ(w.gm().State(), game::GameState::PAUSE_SCREEN);
  EXPECT_EQ(w.gm().currentLevelIndex, 0);
  EXPECT_TRUE(Shown(w, "UI/Pause Panel/Level Select"));

  w.Tap(Cell(2));
  w.StepSeconds(0.5);
  EXPECT_EQ(w.gm().currentLevelIndex, 2);
  EXPECT_NE(w.gm().State(), game::GameState::PAUSE_SCREEN);
  EXPECT_FALSE(Shown(w, "UI/Pause Panel"));
  EXPECT_NE(w.gm().CurrentLevelObject(), nullptr);

  // Paused again, the menu opens on its main view, not on the level select.
  w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
  EXPECT_TRUE(Shown(w, "UI/Pause Panel/Main Menu"));
  EXPECT_FALSE(Shown(w, "UI/Pause Panel/Level Select"));
}

TEST_F(LevelSelect, PagesTurnOnlyWhenTheLevelsOutgrowAPage) {
  {
    // Scoped so that this world is gone before the next one is built; the player's delegates are
    // static and would be shared by two worlds alive at once.
    flow_testing::FlowWorld w;
    // The first half only means something while the game's own levels fit on one page.
    ASSERT_LE(w.gm().LevelCount(), 30);
    w.StepSeconds(0.5);
    Open(w);
    EXPECT_FALSE(Shown(w, "UI/Pause Panel/Level Select/Page 1/Back"));
    EXPECT_FALSE(Shown(w, "UI/Pause Panel/Level Select/Page 1/Forward"));
    EXPECT_FALSE(Shown(w, "UI/Pause Panel/Level Select/Page 2"));
  }
  flow_testing::FlowWorld w;
  while (w.gm().LevelCount() < 33) w.AddTestLevel("boss_level.json");
  w.StepSeconds(0.5);
  Open(w);
  const std::string page1 = "UI/Pause Panel/Level Select/Page 1", page2 = "UI/Pause Panel/Level Select/Page 2";
  // The first page has no Back and the last no Forward, so the player cannot turn past either end.
  EXPECT_FALSE(Shown(w, page1 + "/Back"));
  EXPECT_TRUE(Shown(w, page1 + "/Forward"));
  EXPECT_FALSE(Shown(w, page2));
  w.Tap(page1 + "/Forward");
  EXPECT_FALSE(Shown(w, page1));
  EXPECT_TRUE(Shown(w, page2 + "/Back"));
  EXPECT_FALSE(Shown(w, page2 + "/Forward"));
  // 33 levels less the 30 on page 1 leave 3 cells here, and their numbers run on from the first
  // page.
  EXPECT_EQ(w.Find(page2 + "/Levels").Children().size(), 3u);
  EXPECT_EQ(Item(w, 32).numberText->text, "33");
  w.Tap(page2 + "/Back");
  EXPECT_TRUE(Shown(w, page1));
}

TEST_F(LevelSelect, PagesTooFewForTheLevelsAreRefusedAtLoad) {
  flow_testing::WorldOptions options;
  // Edits the scene data before it is loaded: the level list grows to 31 with copies of the first
  // level, and the level select is left with page 1 alone, so 31 levels meet room for 30.
  options.editScene = [](nlohmann::json& scene) {
    auto& levels = flow_testing::GameManagerData(scene)["levels"];
    while (levels.size() < 31) levels.push_back(levels[0]);
    for (auto& object : scene["objects"]) {
      // The empty default lets objects without a name be skipped instead of throwing.
      if (object.value("name", "") != "UI") continue;
      for (auto& child : object["children"]) {
        if (child.value("template", "") == "templates/ui/pause_panel.json") {
          // Relies on the pause panel's first child entry being the one that carries the
          // LoadLevelPanel override; a new order of children in the scene would send this edit to
          // the wrong object.
          child["children"][0]["override"]["LoadLevelPanel"]["subpanels"] = {"UI/Pause Panel/Level Select/Page 1"};
        }
      }
    }
  };
  try {
    // The error must come while the world is being built, before any frame runs or any panel is
    // opened.
    flow_testing::FlowWorld w(options);
    FAIL() << "loaded";
  } catch (const engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("the pages hold 30 levels, the game has 31"), std::string::npos) << e.what();
  }
}

// The stored value ends as the larger of the old count and the new: 1 then 3 keeps 3, and 3 then 1
// keeps 3 as well.
TEST_F(LevelSelect, AWinKeepsTheMostCansTakenOnTheLevel) {
  struct Case {
    const char* name;
    int stored;  // -1: not won before
    int picked;
    int kept;
  };
  const Case cases[] = {
      {"a first win with no can", -1, 0, 0},
      {"a first win", -1, 2, 2},
      {"a better win", 1, 3, 3},
      {"a worse win keeps the best", 3, 1, 3},
  };
  for (const Case& c : cases) {
    flow_testing::WorldOptions options;
    options.prefs["CURRENT_LEVEL_V2"] = 1;
    // With -1 the key is left out altogether, since a stored 0 would already mean a win.
    if (c.stored >= 0) options.prefs["LEVEL_CANS_1"] = c.stored;
    flow_testing::FlowWorld w(options);
    w.hud().pickedCans = c.picked;
    game::Player::winDelegate.Raise();
    // Matters most for the win without a can: the 0 has to be written, as the key is what records
    // the win.
    ASSERT_TRUE(w.runtime->prefs().HasKey("LEVEL_CANS_1")) << c.name;
    EXPECT_EQ(w.Pref("LEVEL_CANS_1"), c.kept) << c.name;
    // The cans belong to the level just won. A key for index 2 would mean they were counted for
    // the level that follows it.
    EXPECT_FALSE(w.runtime->prefs().HasKey("LEVEL_CANS_2")) << c.name;
  }
}

TEST_F(LevelSelect, AfterWinningTheFirstLevelAndPlayingItAgainTheSecondIsOpen) {
  flow_testing::FlowWorld w;
  game::Player::winDelegate.Raise();
  // Going back to index 0 takes away what the current level could open, so index 1 can only be
  // open through the recorded win.
  w.gm().LoadLevelFromUI(0);
  w.StepSeconds(0.5);
  Open(w);
  EXPECT_TRUE(Item(w, 1).isClickable);
  EXPECT_FALSE(Item(w, 2).isClickable);
}

TEST_F(LevelSelect, CellsShowTheCansTheLevelBeingPlayedAndTheBosses) {
  flow_testing::FlowWorld w(flow_testing::StoredPrefs(
      {{"LEVEL_CANS_0", 3}, {"LEVEL_CANS_1", 1}, {"MAX_LEVEL", 1}, {"CURRENT_LEVEL_V2", 2}}));
  w.AddTestLevel("boss_level.json");  // level 6, not open
  w.StepSeconds(0.5);
  Open(w);
  // A can counts as lit when it is both visible and pure white, so a hidden or a tinted icon does
  // not count.
  auto lit = [&](int level) {
    int count = 0;
    for (const engine::Image* can : Item(w, level).canIcons) {
      if (can->gameObject().ActiveInHierarchy() && can->color == engine::Color{1, 1, 1, 1}) ++count;
    }
    return count;
  };
  EXPECT_EQ(lit(0), 3);
  EXPECT_EQ(lit(1), 1);
  EXPECT_EQ(lit(2), 0);
  // The added boss level is index 5, the last one looked at. It is locked, yet it must carry its
  // boss mark like an open one.
  for (int level = 0; level < 6; ++level) {
    EXPECT_EQ(Item(w, level).currentMark->gameObject().ActiveInHierarchy(), level == 2) << level;
    EXPECT_EQ(Item(w, level).bossMark->gameObject().ActiveInHierarchy(), level == 5) << level;
  }
  // A locked cell: its lock, no cans, and a dimmer face than an open one.
  const LevelItem& locked = Item(w, 4);
  EXPECT_TRUE(locked.lockImage->Enabled());
  EXPECT_FALSE(locked.canIcons[0]->gameObject().ActiveInHierarchy());
  const engine::Color open = w.Find(Cell(0)).GetComponent<engine::Image>()->color;
  const engine::Color dim = w.Find(Cell(4)).GetComponent<engine::Image>()->color;
  // Summing all four channels lets the dimming be done by colour or by alpha without breaking the
  // test.
  EXPECT_LT(dim.r + dim.g + dim.b + dim.a, open.r + open.g + open.b + open.a);
  // Opened again after a win, the cell shows its own colour, not a dimmer one.
  w.Tap("UI/Pause Panel/Back");
  w.Tap("UI/Pause Panel/Main Menu/Level Select");
  EXPECT_EQ(w.Find(Cell(0)).GetComponent<engine::Image>()->color, open);
}

TEST_F(LevelSelect, ATapOnALockedCellShakesItWithASoundAndLeavesItWhereItWas) {
  flow_testing::FlowWorld w;
  w.StepSeconds(0.5);
  Open(w);
  // A reference to the live rect, while the offset below is a copy, so the two can be compared as
  // the shake runs.
  const auto& rect = *w.Find(Cell(3)).GetComponent<engine::RectTransform>();
  const engine::Vec2 before = rect.offsetMin;
  const engine::AudioSource& sound = *Item(w, 3).lockedSound;
  w.Tap(Cell(3));
  EXPECT_EQ(sound.PlayCount(), 1);
  EXPECT_TRUE(Item(w, 3).IsShaking());
  // The game is paused (time stands still): the shake runs all the same.
  bool moved = false;
  // A shake may cross its rest position in some frame, so ten frames are watched and one with an
  // offset is enough.
  for (int i = 0; i < 10; ++i) {
    w.Step();
    moved = moved || rect.offsetMin.x != before.x;
  }
  EXPECT_TRUE(moved);
  // A full shake length on top of the ten frames already run, so it must be over by now.
  w.StepSeconds(LevelItem::SHAKE_SECONDS);
  EXPECT_FALSE(Item(w, 3).IsShaking());
  // An exact match, not a near one: a small rest left by each shake would add up and let the cell
  // drift with repeated taps.
  EXPECT_EQ(rect.offsetMin, before);
  EXPECT_EQ(w.gm().State(), game::GameState::PAUSE_SCREEN);
  EXPECT_EQ(w.gm().currentLevelIndex, 0);
  // An open cell plays no locked sound.
  EXPECT_EQ(Item(w, 0).lockedSound->PlayCount(), 0);
}

TEST_F(LevelSelect, BackLeadsToTheMenuAndResumeBackToPlay) {
  flow_testing::FlowWorld w;
  w.StepSeconds(0.5);
  Open(w);
  EXPECT_TRUE(Shown(w, "UI/Pause Panel/Back"));
  EXPECT_TRUE(Shown(w, "UI/Pause Panel/Resume"));
  w.Tap("UI/Pause Panel/Back");
  EXPECT_FALSE(Shown(w, "UI/Pause Panel/Level Select"));
  EXPECT_TRUE(Shown(w, "UI/Pause Panel/Main Menu"));
  EXPECT_TRUE(Shown(w, "UI/Pause Panel/Game Title"));
  // The main view is the top of the menu and has nothing to go back to, so Back hides there.
  EXPECT_FALSE(Shown(w, "UI/Pause Panel/Back"));

  // The shop: back to the menu as well.
  w.Tap("UI/Pause Panel/Main Menu/More Options");
  ASSERT_TRUE(Shown(w, "UI/Pause Panel/More Options"));
  EXPECT_TRUE(Shown(w, "UI/Pause Panel/Back"));
  w.Tap("UI/Pause Panel/Back");
  EXPECT_FALSE(Shown(w, "UI/Pause Panel/More Options"));
  EXPECT_TRUE(Shown(w, "UI/Pause Panel/Main Menu"));
  EXPECT_EQ(w.gm().State(), game::GameState::PAUSE_SCREEN);

  // From the shop straight back to play.
  w.Tap("UI/Pause Panel/Main Menu/More Options");
  // Resume leaves from a subpanel in one step, without passing through the main view.
  w.Tap("UI/Pause Panel/Resume");
  EXPECT_EQ(w.gm().State(), game::GameState::GAMEPLAY);
  EXPECT_FALSE(Shown(w, "UI/Pause Panel"));
}

// The program itself, driven by an input script: pause, open the level
// select from the pause menu, and pick an unlocked level.
TEST_F(LevelSelect, AnInputScriptOpensItFromThePauseMenuAndLoadsALevel) {
  ui_testing::ScratchDir dir;
  // "MAX_LEVEL" 3 opens up to index 4, the cell named "Level 5". That makes "Level 6" the first
  // locked one and "Level 3" (index 2) open.
  dir.Write("prefs.json", R"({"MAX_LEVEL": 3})");
  dir.Write("input.txt",
            "0.30 press UI/Tutorial Button\n"  // past the first level's tutorial
            "0.50 key escape\n"
            "0.70 press UI/Pause Panel/Main Menu/Level Select\n"
            "0.90 press UI/Pause Panel/Level Select/Page 1/Levels/Level 6\n"  // locked
            "1.10 press UI/Pause Panel/Level Select/Page 1/Levels/Level 3\n"
            "2.00 quit\n");
  // The single quotes keep the shell from splitting paths that contain spaces.
  const std::string command = std::string("'") + LEAPFIN_BINARY + "' --headless --scene Gameplay --data-dir '" +
                              dir.Path() + "' --input '" + dir.File("input.txt") + "' --dump-state '" +
                              dir.File("state.json") + "' --log '" + dir.File("log.txt") + "' --trace";
  const int status = std::system(command.c_str());
  // system() returns a wait status, not an exit code; WEXITSTATUS has a meaning only once
  // WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(dir.File("state.json"));
  const nlohmann::json state = nlohmann::json::parse(in);
  // Had the locked press at 0.90 loaded its level, the index would be 5 and the press at 1.10
  // would come after the menu had closed.
  EXPECT_EQ(state["currentLevelIndex"], 2) << state.dump(1);
  std::stringstream log;
  log << std::ifstream(dir.File("log.txt")).rdbuf();
  // The final state alone does not show how the level was reached; the log proves that the run
  // went through the pause screen.
  EXPECT_NE(log.str().find("-> PAUSE_SCREEN"), std::string::npos) << log.str();
}

}  // namespace
