// Each boss level of the game played from an input script by the headless
// runner: once the fish beats the boss, once the boss beats the fish.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string here, not an error. A missing log then shows
// up as a failed InOrder, while a missing scene or state file makes nlohmann::json::parse throw on
// the empty text.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// True when `lines` appear in `log` in this order.
::testing::AssertionResult InOrder(const std::string& log, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::size_t found = log.find(line, at);
    if (found == std::string::npos) return ::testing::AssertionFailure() << "no \"" << line << "\" after offset " << at;
    // The search goes on behind the match, so a text listed twice must occur twice, and other text
    // may stand in between. Matches are plain substrings: "lifes 1" is also found in "lifes 13",
    // which is why "lifes 3" has to come before it in a list and carry the search past the higher
    // counts.
    at = found + line.size();
  }
  return ::testing::AssertionSuccess();
}

// The levels of the gameplay scene's GameManager, in order.
std::vector<std::string> GameLevels() {
  const auto scene = nlohmann::json::parse(Slurp(fs::path(LEAPFIN_ASSET_DIR) / "scenes/Gameplay.json"));
  std::vector<std::string> levels;
  // This is a std::function and not auto because the lambda calls itself for the children. With no
  // GameManager in the scene `levels` stays empty, and SetUp then fails to find its file.
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& object) {
    for (const auto& c : object.value("components", nlohmann::json::array())) {
      if (c.value("type", "") == "GameManager") levels = c.at("levels").get<std::vector<std::string>>();
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) visit(child);
  };
  for (const auto& object : scene.at("objects")) visit(object);
  return levels;
}

struct Fight {
  const char* file;  // the level, wherever the game's list places it
  const char* boss;
  const char* win;
  // The dumped amountIndex picks an entry here, so the order counts as much as the values: the
  // owl's {3, 1, 2} expects a salvo of 1 at index 1.
  std::array<int, 3> shotCounts;  // the boss's salvo sizes, in order
  int lifes;                      // the boss's in its arena
};

class BossFightRun : public ::testing::TestWithParam<Fight> {
 protected:
  void SetUp() override {
    // A skip or a failed assertion in SetUp keeps the test body from running, but TearDown is
    // still called, with `dir` perhaps not yet set.
    if (std::system(("\"" + binary + "\" --help > /dev/null 2>&1").c_str()) != 0) GTEST_SKIP() << "no runner";
    const std::vector<std::string> levels = GameLevels();
    const auto at = std::find(levels.begin(), levels.end(), GetParam().file);
    ASSERT_NE(at, levels.end()) << GetParam().file << " is not in the game's level list";
    level = static_cast<int>(at - levels.begin());
    // The process id keeps test processes that run side by side out of each other's files, and the
    // level number keeps the bosses apart.
    dir = fs::temp_directory_path() / ("leapfin-boss-" + std::to_string(::getpid()) + "-" + std::to_string(level));
  }
  void TearDown() override { fs::remove_all(dir); }

  // Plays `script` for `seconds`; the dumped state, and the log in `log`.
  nlohmann::json Play(const std::string& script, const char* seconds) {
    const fs::path data = dir / script;
    fs::create_directories(data);
    // The runner's --level counts from 1 while `level` is an index from 0, so index 4 is passed as
    // 5. The paths are quoted because std::system hands the command to a shell, which would split
    // them at spaces.
    const std::string command = "\"" + binary + "\" --headless --scene Gameplay --level " +
                                std::to_string(level + 1) + " --seconds " + seconds + " --input \"" +
                                std::string(LEAPFIN_TEST_DIR) + "/game/data/bosses/" + script + "\" --trace --log \"" +
                                (data / "log.txt").string() + "\" --dump-state \"" + (data / "state.json").string() +
                                "\" --data-dir \"" + data.string() + "\"";
    // An ASSERT cannot be used in a function that returns a value, so a failed run is noted and
    // the code goes on. If the run wrote no state file, the parse below throws.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    log = Slurp(data / "log.txt");
    return nlohmann::json::parse(Slurp(data / "state.json"));
  }

  const std::string binary = LEAPFIN_BINARY;
  int level = 0;  // index in the game's level list
  fs::path dir;
  std::string log;
};

TEST_P(BossFightRun, TheFishBeatsTheBoss) {
  const Fight& f = GetParam();
  const auto state = Play(f.win, "60");
  const std::string boss = std::string("boss: ") + f.boss;
  // The entry " -> DEFEATED" leaves out the state before the arrow, so the last hit may land in
  // whatever state the boss is in.
  EXPECT_TRUE(InOrder(log, {boss + " hurt, lifes 3", boss + " hurt, lifes 1", boss + " hurt, lifes -1",
                            " -> DEFEATED", boss + " DEFEATED -> GONE", "event: Player.winDelegate()",
                            "state: GAMEPLAY -> PLAYER_IS_WON", "state: PLAYER_IS_WON -> WIN_SCREEN"}));
  EXPECT_EQ(log.find("event: Player.deathDelegate"), std::string::npos);
  EXPECT_EQ(state["state"], "WIN_SCREEN");
  EXPECT_EQ(state["boss"]["name"], f.boss);
  EXPECT_EQ(state["boss"]["state"], "GONE");
  EXPECT_GE(state["player"]["lifes"].get<int>(), 0);
  // Winning moves the index on to the next level before the state is dumped; after a defeat it
  // stays on the level just played.
  EXPECT_EQ(state["currentLevelIndex"], level + 1);
}

TEST_P(BossFightRun, TheBossBeatsTheFish) {
  const Fight& f = GetParam();
  const auto state = Play("stand_still.txt", "45");
  // With lifes at 0 the fish is still alive. The hit that takes it to -1 is the one that raises
  // the death event.
  EXPECT_TRUE(InOrder(log, {"Lifes: 2", "Lifes: 1", "Lifes: 0", "Lifes: -1", "event: Player.deathDelegate(DEATH)",
                            "state: GAMEPLAY -> PLAYER_IS_DEAD", "state: PLAYER_IS_DEAD -> GAME_OVER_SCREEN"}));
  EXPECT_EQ(log.find("event: Player.winDelegate"), std::string::npos);
  EXPECT_EQ(state["state"], "GAME_OVER_SCREEN");
  EXPECT_EQ(state["boss"]["lifes"], f.lifes);
  // The salvo counter where it stands after a dozen cycles, and the size it points at.
  const int index = state["boss"]["amountIndex"];
  // This has to be an ASSERT: the index comes from the dump and is used on a three-entry array
  // just below.
  ASSERT_TRUE(index >= 0 && index < 3) << index;
  EXPECT_EQ(state["boss"]["nextShotCount"], f.shotCounts[static_cast<std::size_t>(index)]);
  EXPECT_EQ(state["player"]["lifes"], -1);
  EXPECT_EQ(state["currentLevelIndex"], level);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossFightRun,
                         ::testing::Values(Fight{"levels/boss_eel.json", "Electric Eel", "eel_win.txt", {2, 3, 4}, 15},
                                           Fight{"levels/boss_hedgehog.json", "Hedgehog Fish", "hedgehog_win.txt", {1, 2, 3}, 21},
                                           Fight{"levels/boss_owl.json", "Owl", "owl_win.txt", {3, 1, 2}, 19},
                                           Fight{"levels/boss_grass.json", "Grass Boss", "grass_win.txt", {3, 4, 2}, 7}),
                         [](const ::testing::TestParamInfo<Fight>& info) {
                           // GoogleTest takes only letters, digits and underscores in the names of
                           // parameterized tests, so the spaces go: "Electric Eel" becomes
                           // "ElectricEel".
                           std::string name = info.param.boss;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

}  // namespace
