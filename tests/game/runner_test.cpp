/*
 * Runs the built program through the shell and checks its exit code, output, log and state dump;
 * the language choice alone is tested by a direct call. The fixture gives each test a scratch
 * folder, where a test first puts any scripts, scenes or obstacles it needs. Run then starts the
 * program, waits for it and returns the exit code with both output streams. Logs and dumps are
 * read back afterwards under the names passed in the arguments. Runs that name the same data
 * folder share its saved progress, so tests that compare runs give each its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/language.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The variables are asked in the order of the fields, and an empty one counts as unset. The first
// that is set decides alone: "C" in lcAll gives "en" even though lang says Russian. From a list
// such as "en_GB:ru" the first entry counts, territory and encoding are cut off, and "RU" becomes
// "ru". The "rw" case makes sure that Russian is not recognised by its first letter.
TEST(Language, FirstNonEmptyVariableDecides) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, nullptr, "ru_RU.UTF-8", "ru"},
      {"", "", "", "ru_RU.UTF-8", "ru"},
      {"ru:en", nullptr, nullptr, "en_US.UTF-8", "ru"},
      {"en_GB:ru", nullptr, nullptr, "ru_RU.UTF-8", "en"},
      {nullptr, "C", nullptr, "ru_RU.UTF-8", "en"},
      {nullptr, "C.UTF-8", nullptr, "ru_RU.UTF-8", "en"},
      {"POSIX", nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, "ru_UA", "de_DE", "ru"},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, nullptr, nullptr, "rw_RW", "rw"},
      {nullptr, nullptr, nullptr, "RU", "ru"},
  };
  for (const Case& c : cases) {
    // Null variables are printed as "-", because streaming a null char pointer is undefined.
    EXPECT_EQ(LanguageFrom(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

// --- The built program --------------------------------------------------------

const std::string kFixtures = std::string(LEAPFIN_TEST_DIR) + "/engine/data/runner/";

// Reads the bytes as they are, so that two logs can be compared exactly. A file that cannot be
// opened gives an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test an empty folder of its own. The test's name and the process id are part of the
// folder's name, so tests running at the same time in different processes do not disturb each
// other.
class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("leapfin-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    // A process id can come round again, so a folder left by a run that was cut short is removed
    // first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The code is -1 when the program did not exit by itself, for example after a crash; no test
  // expects that value.
  struct Result {
    int code;
    std::string out;
    std::string err;
  };
  // Waits until the program ends. The arguments go to the shell as they are, so callers quote
  // their paths, and input comes from /dev/null so that the program cannot wait for a terminal.
  // Each call writes the same two output files, which is why their contents are returned and not
  // their names.
  Result Run(const std::string& args) {
    const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
    const std::string command =
        std::string("'") + LEAPFIN_BINARY + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
  }
  // Quoted for the shell. Built by appending: g++ 12 warns falsely about "'" + string.
  std::string Path(const std::string& name) const {
    std::string quoted = "'";
    quoted += (dir_ / name).string();
    quoted += "'";
    return quoted;
  }

  fs::path dir_;
};

TEST_F(BinaryTest, SameArgumentsGiveTheSameLogAndState) {
  std::string logs[2], dumps[2];
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    // Each run has its own data folder as well as its own log and dump: progress saved by the
    // first run could otherwise change the second.
    const Result r = Run("--headless --scene Sample --frames 120 --trace --input '" + kFixtures + "sample_input.txt' --log " +
                         Path("log" + n) + " --dump-state " + Path("dump" + n) + " --data-dir " + Path("data" + n));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    logs[i] = Read(dir_ / ("log" + n));
    dumps[i] = Read(dir_ / ("dump" + n));
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "data0"));  // made for the saved progress
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_EQ(dumps[0], dumps[1]);
  // The script reached the game, at the frames its times name.
  EXPECT_NE(logs[0].find("[    12     0.200] input: down 0 (540, 700)"), std::string::npos) << logs[0];
  // The run has 60 frames to the second, so the event at 1.2 s falls on frame 72, as the one at
  // 0.2 s falls on frame 12.
  EXPECT_NE(logs[0].find("[    72     1.200] input: press 'Canvas/Play' at (540, 384)"), std::string::npos) << logs[0];
  EXPECT_NE(logs[0].find("input: ad-close with no ad on screen"), std::string::npos);
  EXPECT_NE(logs[0].find("headless: stopped after 120 frames"), std::string::npos);
  const auto state = nlohmann::json::parse(dumps[0]);
  EXPECT_EQ(state["scene"], "Sample");
  EXPECT_EQ(state["frame"], 120);
}

// With --trace the log tells the story of a level: every game event raised and
// every change of the game state, in order.
TEST_F(BinaryTest, TraceLogsGameEventsAndStateChanges) {
  const Result r = Run("--headless --scene Gameplay --seconds 10 --trace --input '" + std::string(LEAPFIN_TEST_DIR) +
                       "/game/data/flow/level1_win.txt' --log " + Path("log") + " --data-dir " + Path("data"));
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = Read(dir_ / "log");
  // The first level opens with its tutorial; the first swipe starts play.
  // Every sound played is told too: the can, the win, the win panel's click.
  const char* story[] = {"state: PAUSE_SCREEN -> TUTORIAL", "state: TUTORIAL -> GAMEPLAY", "sound: jump",
                         "sound: slap", "event: GameManager.collectWormDelegate()", "sound: pickup",
                         "event: Player.winDelegate()", "sound: aquarium", "state: GAMEPLAY -> PLAYER_IS_WON",
                         "state: PLAYER_IS_WON -> WIN_SCREEN", "sound: button", "state: WIN_SCREEN -> GAMEPLAY"};
  // Each search starts where the last line was found, which checks the order but allows other
  // lines in between. The position is not moved past the match, so two equal neighbours in the
  // story would both match one line; the story has none.
  std::size_t at = 0;
  for (const char* line : story) {
    const std::size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << log;
    at = found;
  }
  // Taps through the tutorial's invisible catcher are gestures, not button presses.
  EXPECT_EQ(log.find("sound: button"), log.find("sound: button", log.find("state: PLAYER_IS_WON -> WIN_SCREEN")));
  // Without --trace none of it is written.
  const Result quiet = Run("--headless --scene Gameplay --seconds 10 --input '" + std::string(LEAPFIN_TEST_DIR) +
                           "/game/data/flow/level1_win.txt' --log " + Path("quiet") + " --data-dir " + Path("data2"));
  ASSERT_EQ(quiet.code, 0) << quiet.err;
  // The input is the same and the data folder is fresh, so this run plays the same level, and the
  // difference in the log comes from the missing option.
  EXPECT_EQ(Read(dir_ / "quiet").find("state: "), std::string::npos);
  EXPECT_EQ(Read(dir_ / "quiet").find("sound: "), std::string::npos);
}

// Code 2 stands for arguments that are refused, including the files and folders they name. Code 1
// stands for a scene that cannot be loaded, or a scripted press that the running scene cannot
// carry out.
TEST_F(BinaryTest, MistakesEndWithTheirExitCodes) {
  fs::create_directories(dir_ / "assets/scenes");
  fs::copy_file(kFixtures + "broken_scene.json", dir_ / "assets/scenes/Broken.json");
  // This folder serves several cases: its scene lies outside the asset folder, the folder itself
  // is passed as an input script, and a path that goes on below Sample.json cannot be created
  // because that is a file.
  fs::create_directories(dir_ / "elsewhere");
  fs::copy_file(LEAPFIN_ASSET_DIR "/scenes/Sample.json", dir_ / "elsewhere/Sample.json");
  struct Case {
    std::string args;
    int code;
    std::string err;  // in stderr
  };
  const std::string data = " --data-dir " + Path("data");
  // Nothing ever writes to this FIFO, so a program that simply opened it for reading would hang
  // and the test with it.
  ASSERT_EQ(mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
  const Case cases[] = {
      {"--headless --frobnicate", 2, "leapfin: unknown option '--frobnicate'"},
      {"--headless --frames many", 2, "--frames must be a whole number"},
      {"--headless --scene Broken --asset-dir " + Path("assets") + data, 1,
       "scenes/Broken.json: object 'Main Camera', component 'Camera', field 'orthographicSize': expected a number"},
      {"--headless --scene Missing --frames 1" + data, 1, "scenes/Missing.json: cannot be read"},
      {"--headless --scene " + Path("elsewhere/Sample.json") + data, 2, "is not inside"},
      {"--headless --scene Sample --input '" + kFixtures + "broken_input.txt'" + data, 2,
       "broken_input.txt:2: unknown event 'swipe'"},
      {"--headless --scene Sample --input " + Path("none.txt") + data, 2, "cannot read the input script"},
      {"--headless --scene Sample --input " + Path("elsewhere") + data, 2, "elsewhere: cannot read the input script: it is a directory"},
      {"--headless --scene Sample --input " + Path("fifo.txt") + data, 2, "fifo.txt: cannot read the input script: it is not a regular file"},
      {"--headless --scene Sample --remote-config " + Path("none.json") + data, 2, "--remote-config: '"},
      {"--headless --scene Sample --seconds 1e300" + data, 2, "more frames than a run can count"},
      {"--headless --scene Gameplay --frames 30 --input '" + kFixtures + "inactive_press.txt'" + data, 1,
       "inactive_press.txt:2: press: 'UI/Win Panel' is not active"},
      {"--headless --scene Sample --frames 30 --input '" + kFixtures + "missing_press.txt'" + data, 1,
       "missing_press.txt:2: press: no object at 'Canvas/Pause'"},
      {"--headless --scene Sample --log " + Path("no/such/dir/log") + data, 2, "--log: cannot write"},
      {"--headless --scene Sample --data-dir " + Path("elsewhere/Sample.json/data"), 2, "--data-dir: cannot make"},
      // The level count is read from the gameplay scene's data before anything runs.
      {"--headless --level 31 --frames 1" + data, 2, "--level 31: the game has no such level (it has 30)"},
      {"--check-levels --level 1 --scripts-dir " + Path("elsewhere/Sample.json/scripts"), 2,
       "--scripts-dir: cannot make the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = Run(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

// Faults of the data folder never stop the game nor reach outside it: a save
// that cannot be made is said on stderr with the reason (the last save is
// kept), an analytics log planted as a FIFO is refused at once instead of
// blocking the start, and a script planted as a link is not written through.
TEST_F(BinaryTest, DataFolderFaultsAreSaidAndNothingIsWrittenThroughThem) {
  // A folder stands where the temporary save file would be written, so opening it for writing
  // fails. The folder inside keeps it from being empty, so a plain remove cannot clear it away.
  fs::create_directories(dir_ / "data/prefs.json.tmp/inside");
  ASSERT_EQ(mkfifo((dir_ / "data/analytics.jsonl").c_str(), 0600), 0);
  const Result r = Run("--headless --level 2 --seconds 2 --log " + Path("log") + " --data-dir " + Path("data"));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("leapfin: Progress not saved: cannot write " + (dir_ / "data/prefs.json.tmp").string() +
                       ": Is a directory"),
            std::string::npos)
      << r.err;
  EXPECT_NE(Read(dir_ / "log").find("Analytics: cannot open " + (dir_ / "data/analytics.jsonl").string() +
                                    ": is not a regular file"),
            std::string::npos);

  fs::create_directories(dir_ / "scripts");
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // program starts.
  std::ofstream(dir_ / "outside.txt") << "kept\n";
  fs::create_symlink(dir_ / "outside.txt", dir_ / "scripts/level01.txt");
  const Result check = Run("--check-levels --level 1 --scripts-dir " + Path("scripts"));
  // Unlike the save that failed above, a script that cannot be written makes the check end with
  // code 1.
  EXPECT_EQ(check.code, 1);
  EXPECT_NE(check.out.find("script not written: " + (dir_ / "scripts/level01.txt").string() + ": is a link"),
            std::string::npos)
      << check.out;
  // The link's target still has its old text, which shows that the write did not follow the link.
  EXPECT_EQ(Read(dir_ / "outside.txt"), "kept\n");
}

TEST_F(BinaryTest, SceneFilesAndTimeLimitsAreUnderstood) {
  struct Case {
    std::string args;
    int frame;
  };
  // The scene is given as a full path, as a path inside the asset folder and as a bare name. Half
  // a second is 30 frames at the default 1/60 s and 5 frames at 0.1 s; with 0 frames the scene is
  // still loaded and dumped.
  const Case cases[] = {
      {"--scene '" LEAPFIN_ASSET_DIR "/scenes/Sample.json' --seconds 0.5", 30},
      {"--scene scenes/Sample.json --seconds 0.5 --dt 0.1", 5},
      {"--scene Sample --frames 0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The dump goes to stdout here, so nothing else may be printed there: any other text would
    // make the parse below fail.
    const Result r = Run("--headless " + c.args + " --dump-state - --data-dir " + Path("data"));
    ASSERT_EQ(r.code, 0) << r.err;
    const auto state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["scene"], "Sample");
    EXPECT_EQ(state["frame"], c.frame);
  }
}

TEST_F(BinaryTest, HelpGoesToStdout) {
  // Help that was asked for is a result and not a mistake, hence code 0 and an empty stderr.
  const Result r = Run("--help");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("--headless"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

}  // namespace

namespace {

// The Gadgets scene walked through from an input script: the bomb jumper left
// in time, the bazooka's mine, the explode button's house, the zone slid and
// crossed, the killer, the moving support and the cannon. With the helmet the
// fish reaches the finish (also at the desktop's longest frame); without it
// the killer's hurt ends the run.
TEST_F(BinaryTest, TheGadgetSceneIsPlayedThroughEveryKind) {
  const std::string route = Read(fs::path(LEAPFIN_TEST_DIR) / "game/data/gadgets_route.txt");
  std::string noHelmet;
  std::istringstream lines(route);
  for (std::string line; std::getline(lines, line);) {
    // Dropping the "key h" lines leaves the other events at their times, so the helmet is the one
    // difference between the two scripts. getline removes the line end, so it is added again.
    if (line.find("key h") == std::string::npos) noHelmet += line + "\n";
  }
  std::ofstream(dir_ / "no_helmet.txt") << noHelmet;
  // The frame of 0.1 s covers about six of the normal ones, so the same route is also tried with
  // much coarser movement and timing.
  struct Case {
    const char* name;
    std::string input;
    const char* dt;
    bool wins;
  } cases[] = {
      {"with the helmet", (fs::path(LEAPFIN_TEST_DIR) / "game/data/gadgets_route.txt").string(), "0.0166667", true},
      {"with the helmet at 0.1 s frames", (fs::path(LEAPFIN_TEST_DIR) / "game/data/gadgets_route.txt").string(), "0.1", true},
      {"without the helmet", (dir_ / "no_helmet.txt").string(), "0.0166667", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Run(std::string("--headless --scene Gadgets --trace --dt ") + c.dt + " --input '" + c.input +
                         "' --log " + Path("log") + " --dump-state " + Path("dump") + " --data-dir " + Path("data"));
    ASSERT_EQ(r.code, 0) << r.err;
    // The cases share the names of the log and the dump, so both are read before the next case
    // runs.
    const std::string log = Read(dir_ / "log");
    const auto state = nlohmann::json::parse(Read(dir_ / "dump"));
    const auto& objects = state["levelObjects"];
    // From here to the branch the checks hold for the losing run too: it passes the same gadgets
    // before it ends. The bomb has to have exploded, but without a death by it.
    EXPECT_EQ(log.find("Player.deathDelegate(JUMPER_BOMB)"), std::string::npos) << "the fish left the bomb in time";
    EXPECT_EQ(objects["Level/Bomb Jumper"]["kind"], "JUMPER_BOMB_EXPLODED");
    EXPECT_EQ(objects["Level/Bazuka Jumper"]["shots"], 1);
    EXPECT_EQ(objects["Level/Mine"]["mine"]["exploded"], true);
    EXPECT_EQ(objects["Level/Button Jumper/button"]["button"]["pushed"], true);
    EXPECT_EQ(objects["Level/House With Cat"]["house"]["exploded"], true);
    EXPECT_EQ(objects["Level/Zone"]["orientation"], "LEFT_UP");
    EXPECT_EQ(objects["Level/Zone"]["isMoving"], false);
    EXPECT_NE(log.find("event: Player.hurtDelegate()"), std::string::npos) << "the killer was touched";
    EXPECT_NE(log.find("Start shaking..."), std::string::npos);
    if (c.wins) {
      EXPECT_NE(log.find("event: Player.winDelegate()"), std::string::npos) << log;
      EXPECT_EQ(state["player"]["current"], "Finish");
      EXPECT_EQ(state["player"]["helmetActive"], true);
    } else {
      // Without the helmet the hurt takes the life count below zero and the death follows. The
      // fish's current object is then "Left Exit", so the run ended short of the finish.
      EXPECT_NE(log.find("Lifes: -1"), std::string::npos);
      EXPECT_NE(log.find("event: Player.deathDelegate(DEATH)"), std::string::npos);
      EXPECT_EQ(state["player"]["current"], "Left Exit");
      EXPECT_EQ(state["player"]["isAlive"], false);
    }
  }
}

}  // namespace

namespace {

// The input script shown in the README runs as it is.
TEST_F(BinaryTest, TheReadmeScriptExampleRuns) {
  const std::string readme = Read(std::string(LEAPFIN_TEST_DIR) + "/../README.md");
  const auto start = readme.find("# comments start with '#'");
  ASSERT_NE(start, std::string::npos);
  const auto end = readme.find("```", start);
  // Takes the text from the script's first comment up to the closing fence of the code block,
  // comments included, since the script format accepts them. With no closing fence, substr would
  // take the rest of the README and the run would stumble over its prose.
  std::ofstream(dir_ / "example.txt") << readme.substr(start, end - start);
  const Result r = Run("--headless --scene Gameplay --seconds 10 --input " + Path("example.txt") + " --data-dir " + Path("data"));
  EXPECT_EQ(r.code, 0) << r.err;
  // An empty stderr is asked for as well, so an example that runs with complaints does not pass.
  EXPECT_EQ(r.err, "");
}

}  // namespace
