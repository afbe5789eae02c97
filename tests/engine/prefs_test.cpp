#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("leapfin-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.json").string();
    log_.Capture(true);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& text) { std::ofstream(path_) << text; }
  std::string Read(const std::string& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
  std::string path_;
  Log log_;
};

TEST_F(PrefsTest, DefaultsUntilSetAndKeptAcrossRunsAfterAFlush) {
  {
    PreferenceStore p(path_, &log_);
    EXPECT_EQ(p.GetInt("WORMS_AMOUNT"), 0);
    EXPECT_EQ(p.GetInt("MAX_LEVEL", 7), 7);
    p.SetInt("WORMS_AMOUNT", 1500);
    p.SetInt("CURRENT_LEVEL_V2", -3);
    EXPECT_TRUE(p.Flush());
  }
  PreferenceStore again(path_, &log_);
  EXPECT_EQ(again.GetInt("WORMS_AMOUNT"), 1500);
  EXPECT_EQ(again.GetInt("CURRENT_LEVEL_V2"), -3);
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

TEST_F(PrefsTest, NothingIsWrittenWithoutAFlush) {
  PreferenceStore p(path_, &log_);
  p.SetInt("MAX_LEVEL", 2);
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsFromDefaults) {
  const char* damaged[] = {"{\"WORMS_AMOUNT\": 12", "[1, 2]", "{\"WORMS_AMOUNT\": \"lots\"}", "{\"MAX_LEVEL\": 1.5}",
                           "{\"MAX_LEVEL\": 99999999999}"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Write(text);
    PreferenceStore p(path_, &log_);
    EXPECT_EQ(p.GetInt("WORMS_AMOUNT"), 0);
    ASSERT_FALSE(p.KeptAside().empty());
    EXPECT_EQ(Read(p.KeptAside()), text);  // the player's data is not lost
    EXPECT_TRUE(log_.Contains(path_));
    p.SetInt("WORMS_AMOUNT", 5);
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(Read(p.KeptAside()), text);
  }
}

// A phone may end the game at any moment, in the middle of a save: the file
// on disk is always a whole earlier save, never a torn one.
TEST_F(PrefsTest, AProcessKilledWhileSavingLeavesAWholeSave) {
  {
    PreferenceStore first(path_, &log_);
    first.SetInt("WORMS_AMOUNT", 0);
    ASSERT_TRUE(first.Flush());
  }
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      PreferenceStore p(path_, nullptr);
      for (std::int32_t n = 1;; ++n) {
        // Values of several widths, so that a torn write would show.
        p.SetInt("WORMS_AMOUNT", n % 2 ? n : n * 100000);
        p.SetInt("MAX_LEVEL", n % 30);
        p.Flush();
      }
    }
    ::usleep(static_cast<useconds_t>(200 + trial * 150));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    PreferenceStore after(path_, &log_);
    EXPECT_EQ(after.KeptAside(), "") << after.LoadProblem();
    EXPECT_GE(after.GetInt("WORMS_AMOUNT"), 0);
  }
}

// A save that cannot be made (here the temporary's name is taken by a
// folder, as a full disk or a read-only folder would refuse it) keeps the
// last save, says so with the reason each time in the log and once to the
// player, and says it again after a save has worked in between.
TEST_F(PrefsTest, AFailedSaveKeepsTheLastOneAndSaysWhy) {
  PreferenceStore p(path_, &log_);
  std::vector<std::string> told;
  p.OnSaveProblem([&](const std::string& message) { told.push_back(message); });
  p.SetInt("WORMS_AMOUNT", 1);
  ASSERT_TRUE(p.Flush());
  fs::create_directories(path_ + ".tmp/inside");
  p.SetInt("WORMS_AMOUNT", 2);
  EXPECT_FALSE(p.Flush());
  EXPECT_FALSE(p.Flush());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Progress not saved: cannot write " + path_ + ".tmp: Is a directory"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find(path_ + " keeps the last save"), std::string::npos) << told[0];
  EXPECT_TRUE(log_.Contains("Is a directory"));
  EXPECT_EQ(PreferenceStore(path_, &log_).GetInt("WORMS_AMOUNT"), 1);
  fs::remove_all(path_ + ".tmp");
  ASSERT_TRUE(p.Flush());
  fs::create_directories(path_ + ".tmp/inside");
  p.SetInt("WORMS_AMOUNT", 3);
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(told.size(), 2u);
}

// Whatever is planted under the store's names is never written or read
// through: a link where the temporary goes is replaced, not followed; a link
// as the save is kept aside as a damaged save; the file they point to is
// left as it was.
TEST_F(PrefsTest, LinksInTheDataFolderAreNeverFollowed) {
  const std::string outside = (dir_ / "outside.txt").string();
  struct Case {
    const char* name;
    std::string link;
    bool loadProblem;
  };
  const Case cases[] = {
      {"the temporary is a link", path_ + ".tmp", false},
      {"the save is a link", path_, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(outside) << "{\"WORMS_AMOUNT\": 7}";
    fs::create_symlink(outside, c.link);
    PreferenceStore p(path_, &log_);
    EXPECT_EQ(p.GetInt("WORMS_AMOUNT"), 0);
    EXPECT_EQ(p.LoadProblem().find("is a link") != std::string::npos, c.loadProblem) << p.LoadProblem();
    p.SetInt("WORMS_AMOUNT", 5);
    ASSERT_TRUE(p.Flush());
    EXPECT_EQ(Read(outside), "{\"WORMS_AMOUNT\": 7}");
    EXPECT_FALSE(fs::is_symlink(path_));
    EXPECT_EQ(PreferenceStore(path_, &log_).GetInt("WORMS_AMOUNT"), 5);
  }
}

}  // namespace
