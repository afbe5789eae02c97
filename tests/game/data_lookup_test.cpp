// Every object the game needs from its data is checked when the scene loads:
// renaming or removing one stops the start with exit 1 and a message that
// names the file and the place, instead of a crash in play.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the file byte for byte, so a text written back through a binary stream differs from the
// original only where the test changed it. A file that can't be opened gives an empty string
// instead of an error, so the checks on it fail as plain mismatches.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a scratch directory of its own, which holds the damaged copy of the assets, the
// data directory and the captured stderr. StartWith depends on SetUp having made it.
class DataLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's
    // directories. Ids get reused, so whatever an earlier run left under this name is removed
    // first.
    dir_ = fs::temp_directory_path() / ("leapfin-lookup-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A copy of the game's assets with one change made to one file (the first
  // match of `pattern` replaced); then the exit code and stderr of a start.
  std::pair<int, std::string> StartWith(const std::string& file, const std::string& pattern, const std::string& by) {
    const fs::path assets = dir_ / "assets";
    // Each call begins with an untouched copy, so the damage of one case can't carry over into the
    // next. The old tree has to go first, because a copy without an overwrite option reports an
    // error on files that already exist.
    fs::remove_all(assets);
    fs::copy(LEAPFIN_ASSET_DIR, assets, fs::copy_options::recursive);
    const std::string text = Read(assets / file);
    // Only the first match is replaced, so a pattern that fits several places damages just the
    // earliest one in the file.
    const std::string changed = std::regex_replace(text, std::regex(pattern), by, std::regex_constants::format_first_only);
    // Catches a pattern that no longer fits the data, which would otherwise start the game on
    // undamaged assets. It is an EXPECT because the ASSERT macros return without a value and can't
    // be used in a function that returns one.
    EXPECT_NE(changed, text) << file << " has no " << pattern;
    std::ofstream(assets / file, std::ios::binary | std::ios::trunc) << changed;
    const fs::path err = dir_ / "stderr.txt";
    // The quotes keep a path with spaces in one shell word. Stdout is dropped and stderr goes to a
    // file for the checks. The data directory lies under dir_, so TearDown removes it too.
    const std::string command = std::string("'") + LEAPFIN_BINARY + "' --headless --scene Gameplay --frames 120 --asset-dir '" +
                                assets.string() + "' --data-dir '" + (dir_ / "data").string() + "' >/dev/null 2>'" +
                                err.string() + "' </dev/null";
    // std::system returns a wait status and not the exit code itself: on Linux an exit with 1
    // arrives as 256. A shell ended by a signal gives -1, and a shell that reports a crashed child
    // exits with 128 plus the signal number, so neither passes for the expected 1.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(err)};
  }

  fs::path dir_;
};

TEST_F(DataLookupTest, RenamingWhatTheGameNeedsStopsTheStart) {
  struct Case {
    const char* file;
    const char* pattern;
    const char* by;
    // Pieces of text that must all occur in stderr, in any order. The file named need not be the
    // one changed: with "Mute" renamed in pause_panel.json, the message is expected to name
    // scenes/Gameplay.json.
    std::vector<std::string> mentions;
  } cases[] = {
      {"levels/first_hops.json", R"("name": "_PlayerStart")", R"("name": "PlayerStart")",
       {"scenes/Gameplay.json", "GameManager", "levels/first_hops.json", "has no child '_PlayerStart'"}},
      {"levels/two_safe_arcs.json", R"(\{"name": "_PlayerStart", "components": \[.*?\]\})", R"({"name": "_PlayerStart"})",
       {"levels/two_safe_arcs.json", "'_PlayerStart' has no PlayerStart"}},
      {"templates/ui/hud.json", R"("name": "Score")", R"("name": "Points")",
       {"templates/ui/hud.json", "component 'OnscreenPanel', field 'wormsCountText': needs a child 'Score/Text'"}},
      {"templates/ui/hud.json", R"("name": "Life 2")", R"("name": "Life two")",
       {"templates/ui/hud.json", "field 'lifes': needs a child 'Player Lifes/Life 2'"}},
      {"templates/ui/hud.json", R"("name": "Worm Can 1")", R"("name": "Can 1")", {"templates/ui/hud.json", "'Worm Cans/Worm Can 1'"}},
      {"templates/ui/hud.json", R"("name": "Pause")", R"("name": "Hold")", {"templates/ui/hud.json", "'Interactive Buttons/Pause'"}},
      {"templates/ui/win_panel.json", R"("name": "Worms Counter")", R"("name": "Counter")",
       {"templates/ui/win_panel.json", "component 'WinPanel'", "'Worms Counter/Worms'"}},
      {"templates/ui/win_panel.json", R"("name": "Lifes Panel")", R"("name": "Lives Panel")", {"templates/ui/win_panel.json", "'Lifes Panel'"}},
      {"templates/ui/pause_panel.json", R"("name": "Mute")", R"("name": "Sound")", {"scenes/Gameplay.json", "Menu Buttons/Constant Menu/Mute"}},
      {"templates/ui/pause_panel.json", R"("name": "Restart")", R"("name": "Again")", {"scenes/Gameplay.json", "Menu Buttons/Constant Menu/Restart"}},
      {"templates/ui/tutorial_button.json", R"("name": "Tip")", R"("name": "Hint")", {"scenes/Gameplay.json", "Tip'"}},
      {"scenes/Gameplay.json", R"("dialog": "[^"]*",)", "", {"scenes/Gameplay.json", "component 'GameManager'", "field 'dialog' must name"}},
      {"scenes/Gameplay.json", R"("loadingPanel": "[^"]*",)", "", {"field 'loadingPanel' must name"}},
      {"scenes/Gameplay.json", R"("levels": \[[^\]]*\])", R"("levels": [])", {"scenes/Gameplay.json", "'levels' names no level"}},
      // Made only when the level select first opens: still checked at load.
      {"templates/ui/level_item.json", R"(\{\s*"type": "Button"\s*\},)", "",
       {"templates/ui/level_item.json", "a level cell needs a Button"}},
      {"scenes/Gameplay.json", R"("indexes": \[0, )", R"("indexes": [)",
       {"scenes/Gameplay.json", "component 'Tutorials'", "'tutorialsArray' has 11 demonstrations, 'indexes' 10"}},
      {"levels/boss_owl.json", R"(, "boss": "Owl")", "", {"levels/boss_owl.json", "a boss level needs its 'boss'"}},
      {"templates/bosses/eel_bolt.json", R"("name": "Container")", R"("name": "Box")",
       {"templates/bosses/eel_bolt.json", "'Container"}},
  };
  // The checks in this loop are EXPECTs, so one failing case doesn't hide the results of those
  // after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.pattern);
    const auto [code, err] = StartWith(c.file, c.pattern, c.by);
    EXPECT_EQ(code, 1);
    for (const auto& m : c.mentions) EXPECT_NE(err.find(m), std::string::npos) << err;
  }
}

}  // namespace
