/*
 * Checks that a session can be recorded as text and played back as the same game. Real frame times
 * first become whole ticks; FrameStep then writes fingers, keys, screen sizes and put-aways under
 * the number of their frame. The in-process tests parse that text with ParseInputScript and either
 * feed it to a second Runtime or count its frames and events. The tests at the end run the built
 * program through a shell, each in a folder of its own, and compare the files that the recorded
 * run and its replay leave. Record has to come before the first Run, or the recording would miss
 * frames.
 */
#include "app/recording.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/frame_step.h"
#include "engine/input_script.h"
#include "engine/registry.h"
#include "engine/runtime.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Action = engine::TouchTracker::Action;

// Real frame durations become whole ticks that keep the game's time within a
// few milliseconds of real time, and a steady rate stays one length.
TEST(FrameTicks, FollowRealTimeInFewRunsOfOneLength) {
  struct Case {
    const char* what;
    double frame;   // seconds
    double jitter;  // seconds either way
    // Upper bound on groups of neighbouring frames of equal length. A recording writes one entry
    // per group, so this bounds what frame times cost in size.
    std::size_t mostRuns;
  };
  // At 960 ticks a second a 60 Hz frame is 16 ticks exactly, but a 144 Hz one is 6.67, so no
  // single length can keep up and the lengths have to change now and then: at most 600 groups in
  // 6000 frames.
  const Case cases[] = {
      {"a 60 Hz screen", 1.0 / 60, 0.001, 600},
      {"a 144 Hz screen", 1.0 / 144, 0.0005, 600},
      {"a window capped at 120 frames a second", 1.0 / 120 + 0.0004, 0.0008, 600},
      {"a slow machine", 1.0 / 24, 0.004, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameTicks ticks;
    engine::RecordingHeader runs;
    double real = 0, game = 0, worst = 0;
    unsigned seed = 12345;
    for (int i = 0; i < 6000; ++i) {
      // A fixed seed and unsigned arithmetic, which wraps on overflow, give the same jitter on
      // every run, so a failure can be repeated.
      seed = seed * 1103515245u + 12345u;
      // The remainder runs from 0 to 2000, so the factor runs from -1 to 1: 0 gives -jitter, 1000
      // gives none, 2000 gives +jitter.
      const double noise = ((seed >> 8) % 2001 / 1000.0 - 1) * c.jitter;
      const double dt = ticks.Next(c.frame + noise);
      const double t = dt * engine::RecordingHeader::kTicksPerSecond;
      // Compared exactly on purpose: a length even slightly off a whole tick could not be written
      // down as an integer and replayed the same.
      ASSERT_EQ(t, std::round(t));
      // However short the real frame, the game's time must move on by at least one tick.
      ASSERT_GE(t, 1);
      runs.AddFrame(static_cast<std::int32_t>(t));
      real += c.frame + noise;
      game += dt;
      worst = std::max(worst, std::abs(game - real));
    }
    // The extra tick, about 1 ms, leaves room for rounding to whole ticks on top of the allowed
    // drift.
    EXPECT_LE(worst, FrameTicks::kMostDrift + 1.0 / engine::RecordingHeader::kTicksPerSecond);
    EXPECT_LE(runs.frames.size(), c.mostRuns);
  }
  // A stall is one long frame, then the rate goes on.
  FrameTicks ticks;
  // Ten even frames settle the rate at 16 ticks. The stall of 0.1 s is then exactly 96 ticks,
  // taken whole and not spread over later frames, and the next frame is back at 16.
  for (int i = 0; i < 10; ++i) ticks.Next(1.0 / 60);
  EXPECT_EQ(ticks.Next(0.1), 0.1);
  EXPECT_EQ(ticks.Next(1.0 / 60), 1.0 / 60);
}

// One finger event as handed to the touch tracker. A Cancel carries no position, so its x and y
// are ignored.
struct Fed {
  Action action;
  std::int64_t finger;
  float x, y;
};

// What the game saw in a frame, to compare a session with its replay.
std::string Seen(const engine::Runtime& runtime) {
  // Written out as text so that two frames compare with one string comparison and a mismatch
  // prints readably. Touches and keys keep the order in which the input lists them, so a changed
  // order counts as a difference too.
  std::ostringstream out;
  for (const engine::Touch& t : runtime.input().Touches())
    out << t.fingerId << " " << engine::TouchPhaseName(t.phase) << " " << t.position.x << "," << t.position.y << " d"
        << t.deltaPosition.x << "," << t.deltaPosition.y << "; ";
  for (const std::string& k : runtime.input().KeysPressed()) out << "key " << k << "; ";
  out << "screen " << runtime.input().ScreenWidth() << "x" << runtime.input().ScreenHeight();
  return out.str();
}

// The recording keeps less than the fingers handed in (a finger's moves in a
// row within a frame are one), yet the game sees the same touches, frame by
// frame, when it is replayed.
TEST(Recorder, TheReplayedGameSeesTheSameTouchesInEveryFrame) {
  // Each inner list is what arrives before one frame; an empty one is a frame without finger
  // events. There are 18, and list i becomes frame i + 1 in the recording.
  const std::vector<std::vector<Fed>> frames = {
      {{Action::Down, 0, 100, 100}, {Action::Move, 0, 110, 100}, {Action::Move, 0, 120, 101}, {Action::Up, 0, 130, 101}},
      {},
      {{Action::Down, 7, 50, 50}, {Action::Move, 7, 60, 50}, {Action::Down, 8, 500, 500}, {Action::Move, 7, 70, 55},
       {Action::Move, 8, 510, 500}},
      {{Action::Move, 7, 80, 55}, {Action::Move, 7, 80, 55}},
      {{Action::Up, 8, 520, 500}, {Action::Move, 7, 90, 56}, {Action::Cancel, 7, 0, 0}},
      {{Action::Down, 0, 5.25f, 6.5f}, {Action::Up, 0, 5.25f, 6.5f}, {Action::Down, 0, 9, 9}},
      {},
      {{Action::Move, 0, 10, 9}},
      {{Action::Up, 0, 10, 9}},
      {},
      // Two fingers' paths over frames, a third finger coming and going among them.
      {{Action::Down, 3, 1, 1}, {Action::Down, 4, 2, 2}},
      {{Action::Move, 4, 3, 3}, {Action::Move, 3, 2, 1}},
      {{Action::Down, 5, 9, 9}, {Action::Move, 3, 3, 1}, {Action::Move, 4, 4, 4}},
      {{Action::Move, 4, 5, 5}, {Action::Up, 5, 9, 9}, {Action::Move, 3, 4, 1}, {Action::Move, 3, 4, 2}},
      {{Action::Move, 3, 5, 2}, {Action::Up, 3, 5, 2}, {Action::Move, 4, 6, 6}},
      {{Action::Move, 4, 7, 7}},
      {{Action::Up, 4, 7, 7}},
      {},
  };
  engine::ComponentRegistry registry;
  engine::Runtime session(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 1, 400, 800}, registry);
  std::vector<std::string> seen;
  // Declared outside the block because the recording belongs to the step, which ends with it. The
  // session itself lives on for the clock comparison at the end.
  std::string text;
  {
    FrameStep step(session, std::nullopt);
    CommandLine options;
    step.Record(HeaderFor(options, session, "Empty", engine::RecordingHeader::kTicksPerSecond));
    for (std::size_t i = 0; i < frames.size(); ++i) {
      for (const Fed& f : frames[i]) {
        const engine::Vec2 at(f.x, f.y);
        switch (f.action) {
          case Action::Down: session.touches().Down(f.finger, at); break;
          case Action::Move: session.touches().Move(f.finger, at); break;
          case Action::Up: session.touches().Up(f.finger, at); break;
          case Action::Cancel: session.touches().Cancel(f.finger); break;
        }
      }
      // A key in frame 4 and a new screen size in frame 7 go in before Run, like the fingers, so
      // they belong to that frame.
      if (i == 3) session.PressKey("c");
      if (i == 6) session.SetScreenSize(300, 600);
      // Frame 3 is twice as long as the others, which splits the frame lengths into three groups,
      // and frame 9 is a put-away.
      step.Run(i == 2 ? 32 / 960.0 : 16 / 960.0, i == 8);
      seen.push_back(Seen(session));
    }
    text = step.Recording()->Text();
  }
  // Fewer lines than fingers handed in: 21 events, of which 4 moves merge.
  EXPECT_NE(text.find("@1 move 120 101\n"), std::string::npos) << text;
  // Finger 0 moved twice in a row in frame 1, and only the last position, 120 101, is kept.
  EXPECT_EQ(text.find("@1 move 110 100"), std::string::npos) << text;
  // 2 + 1 + 15 frames make up the 18 of the table.
  EXPECT_NE(text.find("frames 16*2 32 16*15\n"), std::string::npos) << text;
  // A path over consecutive frames is one line: the first frame, the finger, then one position per
  // frame. Finger 4 is at 3 3 in frame 12 and at 7 7 in frame 16, and finger 5 coming and going
  // does not break the line.
  EXPECT_NE(text.find("@12 moves 4 3 3 4 4 5 5 6 6 7 7\n"), std::string::npos) << text;
  // Finger 3 moves twice in frame 14, to 4 1 and 4 2, and the path keeps 4 2. It ends there,
  // before frame 15, in which the finger lifts.
  EXPECT_NE(text.find("@12 moves 3 2 1 3 1 4 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("@9 away\n"), std::string::npos) << text;

  const engine::InputScript script = engine::ParseInputScript(text, "session.txt");
  ASSERT_TRUE(script.recording);
  engine::Runtime replay(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 1, 400, 800}, registry);
  FrameStep step(replay, script);
  std::int64_t frame = 0;
  for (const engine::FrameRun& run : script.recording->frames) {
    for (std::int64_t i = 0; i < run.count; ++i, ++frame) {
      // Nothing is handed in by hand here: fingers, key and screen size all have to come from the
      // script, at the frame lengths the recording states.
      step.Run(run.ticks / 960.0);
      EXPECT_EQ(Seen(replay), seen[static_cast<std::size_t>(frame)]) << "frame " << frame + 1 << "\n" << text;
    }
  }
  EXPECT_EQ(frame, static_cast<std::int64_t>(frames.size()));
  // Exact equality holds because both clocks add up the same tick lengths in the same order.
  EXPECT_EQ(replay.clock().UnscaledNowPrecise(), session.clock().UnscaledNowPrecise());
}

// Ten minutes of busy play in a window that draws 120 frames a second with
// a jittery clock: a swipe every 1.5 s with four mouse reports a frame, a tap
// every 4 s, a pause a minute. The recording stays small enough to send.
TEST(Recorder, TenMinutesOfPlayRecordUnder200KB) {
  engine::ComponentRegistry registry;
  engine::Runtime runtime(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 1, 1080, 1920}, registry);
  FrameStep step(runtime, std::nullopt);
  CommandLine options;
  step.Record(HeaderFor(options, runtime, "Loading", engine::RecordingHeader::kTicksPerSecond));
  FrameTicks ticks;
  unsigned seed = 99;
  double real = 0;
  double swipeAt = 1, tapAt = 2, pauseAt = 60;
  bool down = false;
  float x = 540;
  while (real < 600) {
    seed = seed * 1103515245u + 12345u;
    // Frames of 8.33 ms, give or take up to 1 ms.
    const double dt = 1.0 / 120 + ((seed >> 8) % 1001 / 1000.0 - 0.5) * 0.002;
    real += dt;
    if (!down && real >= swipeAt) {
      // Also puts x back to the start, so each swipe covers the same stretch.
      runtime.touches().Down(0, {x = 540, 700});
      down = true;
    } else if (down && real < swipeAt + 0.25) {
      // Four reports of 3 units each move the finger 12 a frame, and y switches between 700 and
      // 701 so that a swipe is no plain straight line.
      for (int i = 0; i < 4; ++i) runtime.touches().Move(0, {x += 3, 700 + static_cast<float>(i % 2)});
    } else if (down) {
      runtime.touches().Up(0, {x, 700});
      down = false;
      // Counted from the planned time, not from now, so late frames do not add up and the number
      // of swipes stays fixed.
      swipeAt += 1.5;
    }
    if (real >= tapAt) {
      // Down and up within one frame, by a second finger that may land in the middle of a swipe.
      runtime.touches().Down(1, {200, 300});
      runtime.touches().Up(1, {200, 300});
      tapAt += 4;
    }
    if (real >= pauseAt) {
      runtime.PressKey("escape");
      pauseAt += 60;
    }
    step.Run(ticks.Next(dt));
  }
  const std::string text = step.Recording()->Text();
  EXPECT_LT(text.size(), 200u * 1024) << step.Recording()->Frames() << " frames";
  const engine::InputScript again = engine::ParseInputScript(text, "ten-minutes.txt");
  EXPECT_EQ(again.recording->FrameCount(), step.Recording()->Frames());
  // About 400 swipes of some 30 frames each give 12000 moves, and presses, lifts and taps come on
  // top. The four reports of a frame count once, while a path written as one line counts as one
  // event per frame again after parsing.
  EXPECT_GT(again.events.size(), 12000u);  // thirty moves a swipe
}

// A recording bounded in size stops whole, at a frame, and says so.
TEST(Recorder, ABoundedRecordingStopsAtAFrameAndStaysReadable) {
  engine::ComponentRegistry registry;
  engine::Runtime runtime(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 1, 1080, 1920}, registry);
  FrameStep step(runtime, std::nullopt);
  CommandLine options;
  // The last argument limits the recording's size in bytes. Two lines a frame fill 2000 bytes long
  // before the 400 frames are over.
  step.Record(HeaderFor(options, runtime, "Loading", engine::RecordingHeader::kTicksPerSecond), 2000);
  for (int i = 0; i < 400; ++i) {
    runtime.touches().Down(0, {static_cast<float>(i), 700});
    runtime.touches().Up(0, {static_cast<float>(i), 700});
    step.Run(16 / 960.0);
  }
  ASSERT_TRUE(step.Recording()->Stopped());
  const std::string text = step.Recording()->Text();
  EXPECT_LE(text.size(), 2100u);
  const engine::InputScript again = engine::ParseInputScript(text, "bounded.txt");
  // The text must hold exactly the frames the recorder counted: a cut inside a frame, or a missing
  // end, would not read back like this.
  EXPECT_EQ(again.recording->FrameCount(), step.Recording()->Frames());
  EXPECT_LT(again.recording->FrameCount(), 400);
  // With position 0, rfind looks at the very start only, so this asks whether the text begins with
  // the note.
  EXPECT_EQ(text.rfind("# The recording stopped", 0), 0u);
}

// The page keeps the last three sessions: each new one is numbered above the
// others, the oldest go, and other files in the folder are left alone.
TEST(NextSessionFile, NumbersUpAndKeepsTheLastOnes) {
  const fs::path dir = fs::temp_directory_path() / ("leapfin-sessions-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The folder does not exist yet: the call has to create it, or the files written next would go
  // nowhere.
  EXPECT_EQ(NextSessionFile(dir.string(), 3), (dir / "session-1.txt").string());
  for (const char* name : {"session-2.txt", "session-9.txt", "session-10.txt", "session-x.txt", "notes.txt"})
    std::ofstream(dir / name) << "x";
  // Numbers are compared as numbers, so 10 is above 9. Keeping three counts the new file: 9 and 10
  // stay, 2 goes, and session-11 is only named here, not created, which is why the list below
  // lacks it.
  EXPECT_EQ(NextSessionFile(dir.string(), 3), (dir / "session-11.txt").string());
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "session-10.txt", "session-9.txt", "session-x.txt"}));
  fs::remove_all(dir);
}

// --- The built program ----------------------------------------------------

std::string Read(const fs::path& file) {
  // A file that cannot be opened reads as an empty string, not as an error.
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string States(const std::string& log) {
  std::istringstream in(log);
  std::string out, line;
  while (std::getline(in, line)) {
    // Whole lines are kept, including what stands before the bracket, so a state change in another
    // frame makes the texts differ.
    if (line.find("] state: ") != std::string::npos || line.find("] event: ") != std::string::npos) out += line + "\n";
  }
  return out;
}

// Gives each test an empty folder named after the test and the process, so that parallel runs do
// not meet, and runs the program from there.
class ReplayBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("leapfin-replay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Returns the exit code, or -1 if the shell did not end normally. Arguments go to the shell as
  // they are, so paths have to be quoted with P. Each run overwrites stderr.txt; pass err to keep
  // its text.
  int Run(const std::string& args, std::string* err = nullptr) {
    const fs::path errFile = dir_ / "stderr.txt";
    const std::string command = std::string("'") + LEAPFIN_BINARY + "' " + args + " >/dev/null 2>'" + errFile.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    if (err) *err = Read(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string P(const std::string& name) const { return "'" + (dir_ / name).string() + "'"; }
  fs::path dir_;
};

// Headless sessions recorded and replayed: the same dump, the same stored
// progress, the same state changes at the same frames, and recording the
// replay gives the recording back. One has a death, a pause and a win; one
// has remote settings that show an ad after a death, which the player closes.
TEST_F(ReplayBinary, AReplayEndsWhereTheRecordedSessionEnded) {
  std::ofstream(dir_ / "remote.json") << R"({"Fails Before Ad": 0})";
  struct Case {
    const char* script;
    std::string options;
    // State changes the recorded run must really contain; without them two logs with nothing in
    // them would match as well.
    std::vector<const char*> states;
  };
  const Case cases[] = {
      {"session.txt", "--seconds 17 --level 1",
       {"GAMEPLAY -> PLAYER_IS_DEAD", "GAMEPLAY -> PAUSE_SCREEN", "PLAYER_IS_WON -> WIN_SCREEN"}},
      {"ad_session.txt", "--seconds 6 --remote-config " + P("remote.json"), {"PLAYER_IS_DEAD -> AD_SHOWS", "AD_SHOWS -> GAME_OVER_SCREEN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Both cases use the same names, and a replay refuses a data folder that is not empty, so the
    // first case's results have to go before the second one runs.
    for (const char* old : {"a", "b", "a.log", "b.log", "a.json", "b.json", "rec.txt", "again.txt"}) fs::remove_all(dir_ / old);
    const std::string script = std::string(LEAPFIN_TEST_DIR) + "/app/data/" + c.script;
    std::string err;
    ASSERT_EQ(Run("--headless --lang en " + c.options + " --input '" + script + "' --data-dir " + P("a") + " --trace --log " +
                      P("a.log") + " --dump-state " + P("a.json") + " --record " + P("rec.txt"), &err),
              0)
        << err;
    // Language, level, length, input and remote settings are not given again: the replay has to
    // take them from the recording.
    ASSERT_EQ(Run("--headless --replay " + P("rec.txt") + " --data-dir " + P("b") + " --trace --log " + P("b.log") +
                      " --dump-state " + P("b.json") + " --record " + P("again.txt"), &err),
              0)
        << err;
    const std::string states = States(Read(dir_ / "a.log"));
    for (const char* want : c.states) EXPECT_NE(states.find(want), std::string::npos) << want << "\n" << states;
    EXPECT_EQ(States(Read(dir_ / "b.log")), states);
    EXPECT_EQ(Read(dir_ / "b.json"), Read(dir_ / "a.json"));
    EXPECT_EQ(Read(dir_ / "b" / "prefs.json"), Read(dir_ / "a" / "prefs.json"));
    EXPECT_EQ(Read(dir_ / "again.txt"), Read(dir_ / "rec.txt"));
  }
  // rec.txt is now that of the last case, the one with the ad, so the order of the cases matters
  // here. The settings are stored without the space after the colon.
  EXPECT_NE(Read(dir_ / "rec.txt").find("\nremote {\"Fails Before Ad\":0}\n"), std::string::npos);
  EXPECT_NE(Read(dir_ / "rec.txt").find(" ad-close\n"), std::string::npos);

  // The stored progress a session started from comes back too: the same
  // recording made at level 3 with 77 worms starts there.
  std::string err;
  std::string rec = Read(dir_ / "rec.txt");
  const std::size_t prefs = rec.find("prefs {");
  // Replaces the line up to its line break, which stays. Levels count from 0 here, so 2 is level
  // 3.
  rec.replace(prefs, rec.find('\n', prefs) - prefs, "prefs {\"CURRENT_LEVEL_V2\":2,\"MAX_LEVEL\":2,\"WORMS_AMOUNT\":77}");
  std::ofstream(dir_ / "level3.txt") << rec;
  ASSERT_EQ(Run("--headless --replay " + P("level3.txt") + " --frames 10 --dump-state " + P("c.json"), &err), 0) << err;
  const std::string c = Read(dir_ / "c.json");
  EXPECT_NE(c.find("\"currentLevelIndex\": 2"), std::string::npos) << c;
  EXPECT_NE(c.find("\"WORMS_AMOUNT\": 77"), std::string::npos) << c;
}

// What --replay refuses, before anything plays, naming the file and the line.
TEST_F(ReplayBinary, DamagedRecordingsAndWrongUsesAreRefused) {
  std::ofstream(dir_ / "cut.txt") << "leapfin-recording 1\nversion x\nscene Loading\nseed 1\nscreen 540 960\n"
                                     "lang en\nads ready\nad-result finished\nprefs {}\ntick 960\nframes 16*20\n@3 down 1 2\n";
  std::ofstream(dir_ / "plain.txt") << "0.5 key escape\n";
  // Complete, with 'end 20' matching the 20 frames of 16*20, so that only the used data folder is
  // left as a reason to refuse it.
  std::ofstream(dir_ / "whole.txt") << "leapfin-recording 1\nversion x\nscene Loading\nseed 1\nscreen 540 960\n"
                                       "lang en\nads ready\nad-result finished\nprefs {}\ntick 960\nframes 16*20\nend 20\n";
  fs::create_directories(dir_ / "used");
  std::ofstream(dir_ / "used" / "prefs.json") << "{}";
  struct Case {
    std::string args;
    const char* error;
  };
  // The last case fails on arithmetic: 0.0123 s times 960 is 11.808 ticks.
  const Case cases[] = {
      {"--headless --replay " + P("cut.txt"), "cut.txt:12: the recording stops here without its 'end' line: it was cut short"},
      {"--headless --replay " + P("plain.txt"), "is an input script, not a recording (play it with --input)"},
      {"--headless --replay " + P("missing.txt"), "missing.txt: cannot read the input script"},
      {"--headless --replay " + P("whole.txt") + " --data-dir " + P("used"), "is not empty"},
      {"--replay " + P("cut.txt"), "--replay goes with --headless"},
      {"--headless --record " + P("r.txt") + " --dt 0.0123", "--record: a frame of --dt 0.0123 s is no whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string err;
    EXPECT_EQ(Run(c.args, &err), 2);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace app
