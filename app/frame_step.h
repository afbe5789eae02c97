#pragma once
// One frame of the game, written once for every front end (the desktop
// window, the headless runner, the browser page); each front end owns only
// its loop: when frames happen, how long they are, when to stop.
//
//   1. the front end has handed this frame's fingers and keys to the runtime
//   2. the input script's events due in the frame follow them
//   3. the session's recording notes what reached the game and the frame's
//      duration (app/recording.h)
//   4. Escape (from the keyboard or the script), or the game put away (focus
//      lost, window minimised, page hidden), pauses as the HUD's pause button;
//      a put-away the game may not pause for yet is kept for later frames
//   5. the runtime's frame
//   6. a put-away still kept pauses at the end of the frame that allows it
//      (the fish's landing), so that frame is the last one played unseen
//   7. the draw list of what the frame shows, for front ends that draw
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/event.h"
#include "engine/input_script.h"
#include "engine/recording_format.h"
#include "game/pause_request.h"

namespace engine {
class Runtime;
}

namespace app {

class Recorder;

class FrameStep {
 public:
  // `script` is the --input script, if there is one: its trace lines carry
  // the frame that saw its events, and `ad-close` closes the ad on screen.
  FrameStep(engine::Runtime& runtime, std::optional<engine::InputScript> script);
  ~FrameStep();
  FrameStep(const FrameStep&) = delete;
  FrameStep& operator=(const FrameStep&) = delete;

  // Runs one frame of `dt` seconds. `putAway`: the player left the game in
  // the time before this frame.
  void Run(double dt, bool putAway = false);
  // Run, then the draw list of the frame.
  const engine::DrawList& RunAndDraw(double dt, bool putAway = false);

  bool HasScript() const { return script_.has_value(); }
  // Problems the script met during play (a press of a missing element).
  std::vector<std::string> ScriptErrors() const;
  // Why the game gave up, if it did (engine::Runtime::Fail).
  const std::string& Failure() const;

  // Records the session from the next frame on (app/recording.h): what
  // reached the game before each frame, and its duration, which must then
  // be a whole number of the header's ticks. `mostBytes` bounds it (0: no bound).
  void Record(engine::RecordingHeader header, std::size_t mostBytes = 0);
  const Recorder* Recording() const { return recorder_.get(); }

 private:
  engine::Runtime& runtime_;
  std::optional<engine::ScriptPlayer> script_;
  std::vector<std::string> applied_;  // trace lines of the script's events in this frame
  game::PutAwayPause putAway_;
  engine::Subscription frameEnded_ = 0;
  engine::DrawList list_;
  bool scriptAway_ = false;  // the script's `away` in this frame
  std::unique_ptr<Recorder> recorder_;
};

// The run's exit code: `code`, or kExitError when the script met problems,
// which are then repeated on stderr unless the log (`logFile`) is there already.
int FinalExitCode(const FrameStep& step, const std::string& logFile, int code);

}  // namespace app
