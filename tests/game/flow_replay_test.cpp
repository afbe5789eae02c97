// Replays of faults once found by random play, run by the built game headless
// from stored progress, as a player's session would be: each must end where
// the game's rules say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Replay {
  const char* name;
  const char* prefs;          // prefs.json in the data folder
  const char* script;         // in tests/game/data/replays
  const char* remoteConfig;   // in tests/game/data/replays, or empty
  const char* seconds;
  std::vector<std::string> happened;  // trace lines that show the replay still reaches its moment
  std::vector<std::string> never;     // trace lines that must not appear
  const char* state;                  // the state at the end
  const char* panel;                  // the panel up at the end (state dump "panels"), or empty
  int levelIndex;
};

class FlowReplay : public ::testing::TestWithParam<Replay> {};

TEST_P(FlowReplay, EndsWhereTheRulesSay) {
  const Replay& r = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("leapfin-replay-" + std::to_string(::getpid()) + "-" + r.name);
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "prefs.json") << r.prefs;
  const std::string data = std::string(LEAPFIN_TEST_DIR) + "/game/data/replays/";
  std::string command = std::string(LEAPFIN_BINARY) + " --headless --scene Gameplay --seconds " + r.seconds +
                        " --data-dir \"" + (dir / "data").string() + "\" --input \"" + data + r.script +
                        "\" --trace --log \"" + (dir / "log.txt").string() + "\" --dump-state \"" +
                        (dir / "state.json").string() + "\"";
  if (*r.remoteConfig) command += " --remote-config \"" + data + r.remoteConfig + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string log = Slurp(dir / "log.txt");
  const nlohmann::json state = nlohmann::json::parse(Slurp(dir / "state.json"));
  for (const std::string& line : r.happened) EXPECT_NE(log.find(line), std::string::npos) << "no \"" << line << "\"";
  for (const std::string& line : r.never) EXPECT_EQ(log.find(line), std::string::npos) << "\"" << line << "\"";
  EXPECT_EQ(state["state"], r.state);
  EXPECT_EQ(state["currentLevelIndex"], r.levelIndex);
  EXPECT_EQ(state["panels"]["cover"], false);
  if (*r.panel) EXPECT_EQ(state["panels"][r.panel], true) << state["panels"].dump();
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FlowReplay,
    ::testing::Values(
        // A dead fish never wins: the arrow beats the eel, the death stands.
        Replay{"ArrowAfterTheLastLife", R"({"CURRENT_LEVEL_V2":14,"MAX_LEVEL":14})", "arrow_after_last_life.txt", "",
               "32", {"state: GAMEPLAY -> PLAYER_IS_DEAD", "boss: Electric Eel DEFEATED -> GONE"},
               {"-> PLAYER_IS_WON", "Player won in Game Manager"}, "GAME_OVER_SCREEN", "restart", 14},
        // The pause takes the cover down; the tap then lands on the menu it
        // can see, and resumes play.
        Replay{"EscapeUnderTheCover", R"({"CURRENT_LEVEL_V2":8,"MAX_LEVEL":8})", "escape_under_the_cover.txt", "",
               "6", {"state: GAMEPLAY -> PAUSE_SCREEN", "state: PAUSE_SCREEN -> GAMEPLAY"}, {}, "GAMEPLAY", "hud", 8},
        // Nothing behind the ad takes the taps; its end leaves the restart panel.
        Replay{"SkipLevelBehindAnInterstitial", R"({"WORMS_AMOUNT":3000})", "skip_behind_an_interstitial.txt",
               "ad_after_every_death.json", "8", {"state: PLAYER_IS_DEAD -> AD_SHOWS", "state: AD_SHOWS -> GAME_OVER_SCREEN"},
               {}, "GAME_OVER_SCREEN", "restart", 0}),
    [](const ::testing::TestParamInfo<Replay>& info) { return std::string(info.param.name); });

}  // namespace
