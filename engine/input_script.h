#pragma once
// Input scripts: touches, keys and taps on UI elements at given moments, for
// headless runs and for reproducing a play session. One event a line:
//
//   0.50 down 540 700          finger 0 goes down at (540, 700), y up from the bottom
//   0.55 move 520 700
//   0.60 up 400 700
//   1.20 down 540 700 1        a fourth field names another finger
//   2.00 key c                 a key pressed in that frame
//   3.00 press UI/Pause Panel/Menu Buttons/Constant Menu/Restart   a tap on the centre of that UI element
//   4.00 ad-close              the player closes the full-screen ad on screen
//   @40 moves 0 545 700 560 701 580 701   finger 0's path: frames 40, 41, 42
//   5.00 cancel 0              finger 0 is taken away (the window lost focus)
//   6.00 away                  the player put the game away (focus lost, page hidden)
//   7.00 screen 540 960        the screen became 540 x 960 pixels
//   9.00 quit
//
// Times are seconds of unscaled time, in non-decreasing order; an event is
// applied in the first frame whose unscaled time is at or after it. In place
// of a time, "@N" applies the event in frame N (from 1); a script stamps all
// its events one way. '#' starts a comment. A session's recording is a
// script of frame-stamped events under a header (engine/recording_format.h).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/recording_format.h"

namespace engine {

class Runtime;

// A malformed script: the message names the file and the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Key, Press, AdClose, Quit, Cancel, Away, Screen };
  double time = 0;
  std::int64_t frame = 0;  // "@N": the frame that applies it; 0: applied by its time
  Kind kind = Kind::Down;
  int line = 0;
  Vec2 position{0, 0};      // down, move, up; the size for screen
  std::int64_t finger = 0;  // down, move, up, cancel
  std::string text;         // the key, or the path of the pressed element
};

struct InputScript {
  std::string file;
  std::vector<ScriptEvent> events;  // in file order
  std::optional<RecordingHeader> recording;  // a session's recording has one
};

// `file` names the script in messages. Throws ScriptError.
InputScript ParseInputScript(std::string_view text, const std::string& file);
InputScript LoadInputScript(const std::string& path);

// Feeds a script into a runtime, frame by frame.
class ScriptPlayer {
 public:
  // Taps made by `press` use fingers of their own, from this id up, so that
  // they never mix with the script's fingers.
  static constexpr std::int64_t kFirstPressFinger = 1000;
  static constexpr double kTimeTolerance = 1e-6;

  explicit ScriptPlayer(InputScript script);

  // Hands the events due in the coming frame of `dt` seconds to the runtime's
  // touch tracker and keys; call it right before Runtime::Step(dt).
  void BeforeFrame(Runtime& runtime, double dt);
  // Every event has been applied, and the last tap has been released.
  bool Finished() const { return next_ == script_.events.size() && pendingUps_.empty(); }
  // Problems met during play (a press of a missing element), as logged.
  const std::vector<std::string>& Errors() const { return errors_; }

  // Raised for an `ad-close` line.
  Event<> adClose;
  // Raised for an `away` line.
  Event<> away;
  // Raised for every event applied, with a line for the trace.
  Event<const std::string&> applied;

 private:
  struct PendingUp {
    std::int64_t finger;
    Vec2 position;
  };
  void Apply(Runtime& runtime, const ScriptEvent& event);
  void Press(Runtime& runtime, const ScriptEvent& event);
  void Fail(Runtime& runtime, const ScriptEvent& event, const std::string& message);

  InputScript script_;
  std::size_t next_ = 0;
  std::int64_t nextPressFinger_ = kFirstPressFinger;
  std::vector<PendingUp> pendingUps_;
  std::vector<std::string> errors_;
};

}  // namespace engine
