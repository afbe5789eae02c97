// Saved data the game did not write as it is: a damaged file is said where
// the player sees it, a balance never overflows, and stored values outside
// what the game can produce are read as the nearest that it can.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "flow_world.h"

namespace fs = std::filesystem;

namespace {

using flow_testing::FlowWorld;
using flow_testing::StoredPrefs;
using game::GameManager;
using GameState = game::GameManager::GameState;

// The largest balance that fits in 32 bits, 2147483647.
constexpr int kMax = std::numeric_limits<std::int32_t>::max();

// A file that cannot be opened reads as empty, so the searches in it fail.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SaveData, ADamagedFileIsSaidInTheLogAndOnStderrWithTheNameOfTheCopy) {
  const fs::path dir = fs::temp_directory_path() / ("leapfin-save-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  // The closing brace is missing, so the file cannot be parsed although the entry in it looks
  // complete.
  std::ofstream(dir / "data/prefs.json") << "{\"WORMS_AMOUNT\": 12";
  const std::string command = std::string("'") + LEAPFIN_BINARY + "' --headless --scene Gameplay --frames 5 --data-dir '" +
                              (dir / "data").string() + "' --log '" + (dir / "log").string() + "' 2>'" +
                              (dir / "err").string() + "' >/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // The damaged save does not stop the game: it runs its 5 frames and ends normally.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string copy = (dir / "data/prefs.json.damaged-1").string();
  EXPECT_TRUE(fs::exists(copy));
  for (const fs::path& where : {dir / "log", dir / "err"}) {
    const std::string text = Read(where);
    EXPECT_NE(text.find("is not valid JSON; kept as " + copy), std::string::npos) << where << ": " << text;
  }
  fs::remove_all(dir);
}

TEST(SaveData, TheBalanceSaturatesInsteadOfOverflowing) {
  FlowWorld w(StoredPrefs({{"WORMS_AMOUNT", kMax - 10}}));
  // Only 10 are left up to the limit, so adding 50 would pass it by 40; both the count shown and
  // the stored value have to stop at the limit.
  w.hud().UpdateWormsCount(50);
  EXPECT_EQ(w.hud().wormsCount, kMax);
  EXPECT_EQ(w.Pref("WORMS_AMOUNT"), kMax);
  // A win pays on top of a full balance.
  w.hud().pickedCans = 3;
  w.gm().PlayerWon();
  // Waits a little longer than the delay after an event, so that what the win does then has
  // happened.
  w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.1);
  EXPECT_EQ(w.Pref("WORMS_AMOUNT"), kMax);
  // Four times the limit does not fit in 32 bits, so the cast comes before the multiplication. The
  // count stops at 0 instead of going negative.
  w.hud().UpdateWormsCount(-static_cast<std::int64_t>(kMax) * 4);
  EXPECT_EQ(w.hud().wormsCount, 0);
}

// Five levels have the indices 0 to 4, so a stored 2000000000 is read as 4 and -3 as 0.
TEST(SaveData, StoredValuesOutsideWhatTheGameProducesAreClampedWhenRead) {
  struct Case {
    const char* key;
    int stored;
    const char* logged;
  } cases[] = {
      {"WORMS_AMOUNT", -500, "Stored WORMS_AMOUNT -500 is below 0; reading it as 0"},
      {"MAX_LEVEL", 2000000000, "Stored MAX_LEVEL 2000000000 is outside the 5 levels; reading it as 4"},
      {"MAX_LEVEL", -3, "Stored MAX_LEVEL -3 is outside the 5 levels; reading it as 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + std::string(" ") + std::to_string(c.stored));
    FlowWorld w(StoredPrefs({{c.key, c.stored}}));
    GameManager& gm = w.gm();
    // The choice is random, so the checks ask for a valid index rather than a particular one.
    gm.LoadRandomLevel();
    EXPECT_GE(gm.currentLevelIndex, 0);
    EXPECT_LT(gm.currentLevelIndex, gm.LevelCount());
    EXPECT_GE(w.hud().wormsCount, 0);
    EXPECT_TRUE(w.runtime->log().Contains(c.logged));
  }
}

}  // namespace
