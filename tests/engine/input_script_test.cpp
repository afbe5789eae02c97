/*
 * Checks that a text script of timed input is parsed into events, and that a player feeds those
 * events to a runtime at the right frame. The parser tests compare events and error messages with
 * tables. The player tests share a fixture with one button; they call BeforeFrame and then Step
 * for each frame, and look at the touches, keys and clicks that result. With frames of 0.1 s, an
 * event at 0.3 belongs to frame 3, which is index 2 in the recorded frames.
 */
#include <gtest/gtest.h>

#include "engine/input_script.h"
#include "engine/runtime.h"
#include "engine/ui.h"

using namespace engine;
using Kind = ScriptEvent::Kind;

namespace {

TEST(InputScript, ReadsEveryKindOfLine) {
  // The sample mixes what the parser has to tolerate: a comment line, a blank line, trailing
  // comments, a carriage return before the newline, leading spaces, and a press path that itself
  // contains spaces and must lose only the blanks around it.
  const InputScript s = ParseInputScript(
      "# a session\n"
      "\n"
      "0.50 down 540 700\n"
      "0.55 move 520.5 700   # dragging left\n"
      "0.60 up 400 700\r\n"
      "1.20 down 540 700 1\n"
      "2 key c\n"
      "3.00 press  Pause Panel/Menu Buttons/Constant Menu/Restart  # the restart button\n"
      "3.00 ad-close\n"
      "  9.00 quit\n",
      "s.txt");
  struct Expected {
    int line;
    double time;
    Kind kind;
    Vec2 position;
    // Zero when the line names no finger; only the second "down" gives one.
    std::int64_t finger;
    std::string text;
  };
  const Expected expected[] = {
      {3, 0.50, Kind::Down, {540, 700}, 0, ""},
      {4, 0.55, Kind::Move, {520.5f, 700}, 0, ""},
      {5, 0.60, Kind::Up, {400, 700}, 0, ""},
      {6, 1.20, Kind::Down, {540, 700}, 1, ""},
      {7, 2.00, Kind::Key, {0, 0}, 0, "c"},
      {8, 3.00, Kind::Press, {0, 0}, 0, "Pause Panel/Menu Buttons/Constant Menu/Restart"},
      {9, 3.00, Kind::AdClose, {0, 0}, 0, ""},
      {10, 9.00, Kind::Quit, {0, 0}, 0, ""},
  };
  // An assertion rather than an expectation, because the loop below indexes s.events by the size
  // of the table.
  ASSERT_EQ(s.events.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].line);
    const ScriptEvent& e = s.events[i];
    EXPECT_EQ(e.line, expected[i].line);
    EXPECT_DOUBLE_EQ(e.time, expected[i].time);
    EXPECT_EQ(e.kind, expected[i].kind);
    EXPECT_EQ(e.position, expected[i].position);
    EXPECT_EQ(e.finger, expected[i].finger);
    EXPECT_EQ(e.text, expected[i].text);
  }
}

TEST(InputScript, MalformedLinesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* message;  // expected as "s.txt:<line>: ..." with this in it
  };
  const Case cases[] = {
      {"0.5 jump 1 2", "s.txt:1: unknown event 'jump'"},
      {"0.5 down 540", "s.txt:1: missing y"},
      {"0.5 down", "s.txt:1: missing x"},
      {"# header\n0.5 move 1 abc", "s.txt:2: y must be a number, not 'abc'"},
      {"0.5 up 1 2 -1", "s.txt:1: the finger must be a whole number"},
      {"0.5 up 1 2 1.5", "s.txt:1: the finger must be a whole number"},
      {"0.5 up 1 2 1000", "s.txt:1: the finger must be a whole number"},
      {"0.5 down 1 2 3 4", "s.txt:1: unexpected '4' after 'down'"},
      {"soon down 1 2", "s.txt:1: a line starts with a time in seconds, not 'soon'"},
      {"-1 key c", "s.txt:1: the time may not be negative"},
      {"nan key c", "s.txt:1: a line starts with a time"},
      {"0.5", "s.txt:1: missing the kind of event"},
      {"0.5 key", "s.txt:1: missing the key name"},
      {"0.5 key c d", "s.txt:1: unexpected 'd' after 'key'"},
      {"0.5 key esc", "s.txt:1: unknown key 'esc'"},
      {"0.5 key Escape", "s.txt:1: unknown key 'Escape'"},
      {"0.5 key f13", "s.txt:1: unknown key 'f13'"},
      {"0.5 key f01", "s.txt:1: unknown key 'f01'"},
      {"0.5 press   # nothing to press", "s.txt:1: missing the path of a UI element"},
      {"0.5 quit now", "s.txt:1: unexpected 'now' after 'quit'"},
      {"0.5 ad-close 1", "s.txt:1: unexpected '1' after 'ad-close'"},
      {"1.0 key a\n\n0.9 key b", "s.txt:3: the time 0.9 comes before 1 on an earlier line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseInputScript(c.text, "s.txt");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(InputScript, AMissingFileIsAScriptError) {
  EXPECT_THROW(LoadInputScript("/nonexistent/leapfin/input.txt"), ScriptError);
}

// A runtime with one button in the middle of a 1080 × 1920 screen.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  ScriptPlayerTest() : runtime_({"", "", 1}, registry_) {
    GameObject* canvas = runtime_.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* play = runtime_.scene().CreateObject("Play", canvas);
    auto* rect = play->AddComponent<RectTransform>();
    // The offsets are uneven on purpose: from the screen centre (540, 960) they give 440..840
    // across and 910..1010 down, so the button's centre is x = 640 and a tap at the screen centre
    // would have the wrong position.
    rect->offsetMin = {-100, -50};
    rect->offsetMax = {300, 50};
    button_ = play->AddComponent<Button>();
    // Stores the number of the frame in which the click arrives, counted from 1, so tests can tell
    // when the button fired as well as how often.
    button_->AddListener([this] { clicks_.push_back(runtime_.clock().FrameCount()); });
  }

  // Runs `frames` frames of `dt` and notes, for each, the touches and keys the game saw.
  struct Seen {
    std::vector<Touch> touches;
    std::vector<std::string> keys;
  };
  std::vector<Seen> Play(const std::string& script, int frames, double dt = 0.1) {
    player_ = std::make_unique<ScriptPlayer>(ParseInputScript(script, "play.txt"));
    std::vector<Seen> seen;
    for (int i = 0; i < frames; ++i) {
      // The player must run before Step, since Step is the frame that is to see the input. Touches
      // and keys are copied after it, before the next frame changes them.
      player_->BeforeFrame(runtime_, dt);
      runtime_.Step(dt);
      seen.push_back({runtime_.input().Touches(), runtime_.input().KeysPressed()});
    }
    return seen;
  }

  // Declared before runtime_, whose constructor takes it; the order of the two must not be
  // swapped.
  ComponentRegistry registry_;
  Runtime runtime_;
  Button* button_ = nullptr;
  std::vector<std::int64_t> clicks_;
  std::unique_ptr<ScriptPlayer> player_;
};

TEST_F(ScriptPlayerTest, EventsArriveInTheFirstFrameAtOrAfterTheirTime) {
  struct Case {
    double time;
    double dt;
    std::size_t frame;  // 1-based
  };
  // An event belongs to the first frame whose end time reaches it. Summed frame times carry
  // rounding errors, so the comparison needs a small tolerance, yet one below 0.00001 s, or
  // 0.30001 would already arrive in frame 3 instead of 4.
  const Case cases[] = {
      {0.0, 0.1, 1},         // before the first frame
      {0.3, 0.1, 3},
      {0.30001, 0.1, 4},     // just after a frame: the next one
      {0.8, 0.1, 8},         // eight sums of 0.1 land a hair below 0.8
      {0.5, 1.0 / 60, 30},   // and thirty of 1/60 a hair below 0.5
      {0.5001, 1.0 / 60, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Runtime fresh({"", "", 1}, registry_);
    // std::to_string writes six decimals, enough for 0.30001 but not for a much finer time.
    ScriptPlayer player(ParseInputScript(std::to_string(c.time) + " key k\n", "t.txt"));
    std::size_t seenAt = 0;
    // Runs two frames past the expected one, so that a late or a repeated key press is caught too.
    for (std::size_t frame = 1; frame <= c.frame + 2; ++frame) {
      player.BeforeFrame(fresh, c.dt);
      fresh.Step(c.dt);
      if (fresh.input().KeyPressed("k")) {
        EXPECT_EQ(seenAt, 0u) << "a key is pressed in one frame only";
        seenAt = frame;
      }
    }
    EXPECT_EQ(seenAt, c.frame);
    EXPECT_TRUE(player.Finished());
  }
}

TEST_F(ScriptPlayerTest, FingersGoToTheTouchTracker) {
  // Finger 0 goes down in frame 1, rests in frame 2, moves in frame 3 and lifts in frame 4, where
  // finger 2 lands. A lifted finger is still listed in the frame in which it ends and is gone in
  // the next.
  auto seen = Play("0.1 down 10 20\n0.3 move 30 20\n0.4 up 30 25\n0.4 down 5 5 2\n", 5);
  ASSERT_EQ(seen[0].touches.size(), 1u);
  EXPECT_EQ(seen[0].touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[0].touches[0].position, Vec2(10, 20));
  EXPECT_EQ(seen[1].touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(seen[2].touches[0].phase, TouchPhase::Moved);
  ASSERT_EQ(seen[3].touches.size(), 2u);
  EXPECT_EQ(seen[3].touches[0].phase, TouchPhase::Ended);
  // The lift brings its own position: y changes from 20 to 25 with no move event in between.
  EXPECT_EQ(seen[3].touches[0].position, Vec2(30, 25));
  EXPECT_EQ(seen[3].touches[1].fingerId, 2);
  EXPECT_EQ(seen[3].touches[1].phase, TouchPhase::Began);
  ASSERT_EQ(seen[4].touches.size(), 1u);
  EXPECT_EQ(seen[4].touches[0].fingerId, 2);
}

TEST_F(ScriptPlayerTest, PressTapsTheCentreOfTheElementForOneFrame) {
  auto seen = Play("0.2 press Canvas/Play\n", 4);
  EXPECT_TRUE(seen[0].touches.empty());
  ASSERT_EQ(seen[1].touches.size(), 1u);
  const Touch& down = seen[1].touches[0];
  EXPECT_EQ(down.phase, TouchPhase::Began);
  EXPECT_EQ(down.position, Vec2(640, 960));  // the rect spans 440..840 × 910..1010
  // Presses use finger numbers from a range of their own, and the release in the next frame must
  // carry the same one.
  EXPECT_GE(down.fingerId, ScriptPlayer::kFirstPressFinger);
  ASSERT_EQ(seen[2].touches.size(), 1u);
  EXPECT_EQ(seen[2].touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(seen[2].touches[0].fingerId, down.fingerId);
  EXPECT_TRUE(seen[3].touches.empty());
  // The click comes with the release: down in frame 2, up and clicked in frame 3.
  EXPECT_EQ(clicks_, std::vector<std::int64_t>{3});
  EXPECT_TRUE(player_->Errors().empty());
}

TEST_F(ScriptPlayerTest, PressesInNeighbouringFramesEachClick) {
  // The second press goes down in the frame in which the first is released.
  Play("0.1 press Canvas/Play\n0.2 press Canvas/Play\n0.3 down 1 1\n0.3 press Canvas/Play\n", 6);
  // Each press clicks one frame after it goes down. Finger 0, held at (1, 1) off the button from
  // frame 3 on, must not get in the way of the third press.
  EXPECT_EQ(clicks_, (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(ScriptPlayerTest, PressOfAMissingElementIsLoggedAndPlayGoesOn) {
  runtime_.log().Capture(true);
  GameObject* hidden = runtime_.scene().CreateObject("Hidden", runtime_.scene().FindPath("Canvas"));
  hidden->AddComponent<RectTransform>();
  hidden->SetActive(false);
  auto seen = Play("0.1 press Canvas/Nothing\n0.2 press Canvas\n0.3 press Canvas/Hidden\n0.4 press Canvas/Play\n", 6);
  ASSERT_EQ(player_->Errors().size(), 3u);
  EXPECT_EQ(player_->Errors()[0], "play.txt:1: press: no object at 'Canvas/Nothing'");
  EXPECT_EQ(player_->Errors()[1], "play.txt:2: press: 'Canvas' is no UI element (it has no Rect)");
  EXPECT_EQ(player_->Errors()[2], "play.txt:3: press: 'Canvas/Hidden' is not active");
  EXPECT_TRUE(runtime_.log().Contains("ERROR: play.txt:1: press: no object at 'Canvas/Nothing'"));
  // A failed press puts no touch down, so the first three frames stay empty. The good press at 0.4
  // then clicks in frame 5.
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(seen[frame].touches.empty()) << frame;
  EXPECT_EQ(clicks_, std::vector<std::int64_t>{5});
}

TEST_F(ScriptPlayerTest, QuitAndAdCloseHappenInTheirFrame) {
  player_ = std::make_unique<ScriptPlayer>(ParseInputScript("0.2 ad-close\n0.3 quit\n", "q.txt"));
  std::vector<std::int64_t> closedAt;
  // Play is not used here because the handler has to be subscribed after the player is built but
  // before its first frame. The event is raised before Step counts the frame, so FrameCount still
  // says 1 in frame 2, hence the added one.
  player_->adClose.Subscribe([&] { closedAt.push_back(runtime_.clock().FrameCount() + 1); });
  std::vector<bool> quit;
  for (int i = 0; i < 3; ++i) {
    player_->BeforeFrame(runtime_, 0.1);
    runtime_.Step(0.1);
    quit.push_back(runtime_.QuitRequested());
  }
  EXPECT_EQ(closedAt, std::vector<std::int64_t>{2});
  EXPECT_EQ(quit, (std::vector<bool>{false, false, true}));
}

}  // namespace
