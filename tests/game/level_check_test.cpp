#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "checker/level_check.h"
#include "checker/level_check_run.h"

namespace {

namespace fs = std::filesystem;
using game::check::CheckLevels;
using game::check::LevelReport;
using game::check::Options;

Options FixtureLevels(const std::vector<std::string>& files) {
  Options options;
  options.assetDir = LEAPFIN_ASSET_DIR;
  for (const auto& f : files) options.levelFiles.push_back(std::string(LEAPFIN_TEST_DIR) + "/game/data/levelcheck/" + f);
  return options;
}

std::string Problems(const LevelReport& r) {
  std::string all;
  for (const auto& p : r.problems) all += p + "\n";
  return all;
}

// Each fixture is a small level with one fault, or one that needs a trick.
TEST(LevelCheck, ReportsEachFixtureAsItShould) {
  struct Case {
    const char* file;
    const char* problem;  // a part of the one problem expected; nullptr: sound
    int fewestMoves;
    int cansReachable;  // on some way
    int cansOnOneWay;
    int cansPlaced;
    std::vector<std::string> way;  // of a sound level
  };
  const Case cases[] = {
      {"no_way.json", "no way from the start to the finish", -1, 0, 0, 0, {}},
      {"lost_can.json", "worm can Out Of Reach/can is on no way to the finish", 1, 1, 1, 2, {}},
      {"under_hud.json", "Finish is under the HUD on a 9:16 screen, seen from Start", 1, 0, 0, 0, {}},
      {"off_screen.json", "Finish is outside the screen on a 9:16 screen, seen from Start", 1, 0, 0, 0, {}},
      {"under_banner.json", "Finish is under the banner on a 9:16 screen, seen from Start", 1, 0, 0, 0, {}},
      // The urchin on the left is in sight, the mine its arc touches is not.
      {"mine_under_hud.json", "Mine is under the HUD on a 9:16 screen, seen from Start", 1, 0, 0, 0, {}},
      // Left and right shots land on urchins; only the shot up leads on, over a can.
      {"cannon_aim.json", nullptr, 2, 1, 1, 1, {"aim up, fire", "swipe left"}},
      // The exit jumper slides right at the start, where it leads to an urchin:
      // a tap slides it back left, towards the finish.
      {"zone_switch.json", nullptr, 3, 0, 0, 0, {"tap", "swipe left", "swipe left"}},
      // Fire the bazooka at the mine on the first flight, leave the bomb
      // jumper at once, and land on the button that blows up the cat's house
      // on the last flight.
      {"gadget_chain.json", nullptr, 5, 0, 0, 0, {"hold", "swipe right", "swipe left", "swipe right", "swipe left"}},
      // The bomb jumper on the way burns down in 0.3 s: too quick to leave.
      {"quick_fuse.json", "the way asks for a gesture within 0.3", 2, 0, 0, 0, {}},
      // A can on each side: both can be reached, never on one run.
      {"one_can_a_way.json", nullptr, 2, 2, 1, 2, {"swipe left", "swipe right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto reports = CheckLevels(FixtureLevels({c.file}));
    ASSERT_EQ(reports.size(), 1u);
    const LevelReport& r = reports[0];
    if (c.problem) {
      ASSERT_FALSE(r.problems.empty());
      EXPECT_NE(r.problems.front().find(c.problem), std::string::npos) << Problems(r);
    } else {
      EXPECT_TRUE(r.Ok()) << Problems(r);
      EXPECT_FALSE(r.script.empty());
      EXPECT_EQ(r.way, c.way);
    }
    EXPECT_EQ(r.fewestMoves, c.fewestMoves);
    EXPECT_EQ(r.cansReachable, c.cansReachable);
    EXPECT_EQ(r.cansOnOneWay, c.cansOnOneWay);
    EXPECT_EQ(r.cansPlaced, c.cansPlaced);
  }
}

// The cannon's way is a tap to turn the barrel up and a hold that fires; the
// script is written where asked, ends on the win panel, and the line names
// the level's kinds.
TEST(LevelCheck, WritesTheWinningScript) {
  Options options = FixtureLevels({"no_way.json", "cannon_aim.json"});
  const fs::path dir = fs::temp_directory_path() / ("leapfin-level-check-" + std::to_string(::getpid()));
  options.scriptsDir = dir.string();
  const auto reports = CheckLevels(options);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FALSE(fs::exists(dir / "level01.txt"));  // no way, no script
  std::ifstream in(dir / "level02.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), reports[1].script);
  std::vector<std::string> touches;
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != '#') touches.push_back(line.substr(line.find(' ') + 1));
  }
  const std::vector<std::string> expected = {"down 540 700", "up 540 700",                   // tap: aim up
                                             "down 540 700", "up 540 700",                   // hold: fire
                                             "down 540 700", "move 440 700", "up 340 700",   // swipe left
                                             "quit"};                                        // on the win panel
  EXPECT_EQ(touches, expected);
  const std::string line = "| 2 | Aim Up | CANNON, DEATH, FINISH, JUMPER_SIMPLE | 2 | 2 | 1/1 | 1 | ";
  EXPECT_EQ(game::check::ReportLine(reports[1]).substr(0, line.size()), line);
  fs::remove_all(dir);
}

// A boss level has no finish. On the shipped eel's arena the camping
// strategy loses on every harpoon and the winning one, trying its gestures
// ahead in the real game, beats the eel in 20 s or more; on an arena of two
// harpoons that the eel seldom aims at, staying on one wins, which is a fault.
TEST(LevelCheck, PlaysBossesByCampingAndToWin) {
  Options options;
  options.assetDir = LEAPFIN_ASSET_DIR;
  options.levelFiles = {LEAPFIN_ASSET_DIR "/levels/boss_eel.json",
                        std::string(LEAPFIN_TEST_DIR) + "/game/data/levelcheck/camping_wins.json"};
  const auto reports = CheckLevels(options);
  ASSERT_EQ(reports.size(), 2u);
  const LevelReport& eel = reports[0];
  EXPECT_TRUE(eel.Ok()) << Problems(eel);
  EXPECT_TRUE(eel.boss);
  EXPECT_EQ(eel.fewestMoves, -1);
  EXPECT_GE(eel.campingPlayed, 2);
  EXPECT_EQ(eel.campingWins, 0);
  EXPECT_GE(eel.scriptSeconds, 20);
  EXPECT_NE(eel.script.find("down 540 700\n"), std::string::npos);
  const LevelReport& camped = reports[1];
  EXPECT_EQ(camped.campingWins, camped.campingPlayed);
  ASSERT_FALSE(camped.problems.empty());
  EXPECT_NE(camped.problems.front().find("staying on Left and tapping beats the boss in"), std::string::npos)
      << Problems(camped);
}

// An urchin rides a support that rises and sinks across the fish's flight to
// the finish: the flight clears it only when the urchin is low as the fish
// passes. The way is found by watching the support move (and the urchin as
// the fish flies), its window is reported, and the recorded swipe waits for
// that moment in the real game, whose replay wins.
TEST(LevelCheck, LeavesAMovingSupportAtTheRightMoment) {
  const auto reports = CheckLevels(FixtureLevels({"moving_support.json"}));
  ASSERT_EQ(reports.size(), 1u);
  const LevelReport& r = reports[0];
  EXPECT_TRUE(r.Ok()) << Problems(r);
  EXPECT_EQ(r.way, std::vector<std::string>{"swipe left"});
  EXPECT_GT(r.tightestWindow, 0.5);
  EXPECT_LT(r.tightestWindow, 3.0);  // the support's turn: not every moment will do
  EXPECT_GT(r.scriptSeconds, 0);
}

// `--check-levels --level N` checks that one level alone; past the end of
// the list there is nothing to report.
TEST(LevelCheck, ChecksOneLevelWhenAsked) {
  Options options = FixtureLevels({"no_way.json", "cannon_aim.json"});
  options.onlyLevels = {1};
  const auto reports = CheckLevels(options);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].index, 1);
  EXPECT_EQ(reports[0].name, "Aim Up");
  EXPECT_TRUE(reports[0].Ok()) << Problems(reports[0]);
  options.onlyLevels = {2};
  EXPECT_TRUE(CheckLevels(options).empty());
}

// The levels are laid out on the 9:16 view (9 units wide): the gameplay
// camera shows at least that width on every phone up to 9:20, so what is
// proven on one screen is not cut at the sides on another.
TEST(LevelCheck, TheGameplayCameraKeepsTheWidthOfA916View) {
  Options options;
  options.assetDir = LEAPFIN_ASSET_DIR;
  game::check::LevelRun run(options, 0);
  const auto* camera = run.runtime().scene().FindComponent<engine::VirtualCamera>(true);
  ASSERT_NE(camera, nullptr);
  for (const float height : {1920.0f, 2340.0f, 2400.0f}) {
    SCOPED_TRACE(height);
    EXPECT_GE(camera->HalfHeightOn(1080, height) * 1080 / height, 4.5f - 1e-4f);
  }
  EXPECT_FLOAT_EQ(camera->HalfHeightOn(1080, 1920), 8);  // the 9:16 view itself is unchanged
}

}  // namespace
