#pragma once
// The session's recording: every front end records what reached the game in
// each frame (fingers, keys, an ad closed, the game put away, the screen's
// size) with the frame's duration, as an input script with a header
// (engine/recording_format.h). A headless replay of it runs the same frames
// with the same input and so ends in the same state.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/input_script.h"
#include "engine/recording_format.h"

namespace engine {
class Runtime;
}

namespace app {

// The game's version, as the build found it (the source's git revision).
const char* GameVersion();

// Real frame durations as whole ticks of 1/960 s, which a recording can
// carry exactly. A frame keeps the previous frame's length while the game's
// time stays within a few milliseconds of real time, so that a steady frame
// rate records as one run whatever the jitter of the clock.
class FrameTicks {
 public:
  static constexpr double kMostDrift = 0.008;  // seconds the game's time may run ahead or behind
  // The next frame's duration for `seconds` of real time: ticks / 960 s.
  double Next(double seconds);

 private:
  std::int32_t last_ = 0;
  double drift_ = 0;  // game time minus real time
};

// The ticks a second of a recording of fixed `dt` frames (a headless run):
// 960 when dt is a whole number of them, else 1/dt when that is whole; 0
// when neither carries dt exactly.
std::int32_t TicksPerSecondFor(double dt);

// The header of a run that is about to load `scene`: the settings from the
// options and the runtime, the stored progress as it is now.
engine::RecordingHeader HeaderFor(const CommandLine& options, engine::Runtime& runtime, const std::string& scene,
                                  std::int32_t ticksPerSecond);

class Recorder {
 public:
  // `mostBytes` bounds the text (0: no bound); a recording that reaches it
  // stops there, and says so in a comment.
  Recorder(engine::Runtime& runtime, engine::RecordingHeader header, std::size_t mostBytes = 0);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The frame about to run: what reached the game since the last one, and
  // its duration, which must be a whole number of ticks.
  void BeforeStep(double dt, bool putAway);

  std::string Text() const;
  std::int64_t Frames() const { return header_.FrameCount(); }
  bool Stopped() const { return stopped_; }

 private:
  void Received(engine::TouchTracker::Action action, std::int64_t finger, engine::Vec2 at);

  engine::Runtime& runtime_;
  engine::RecordingHeader header_;
  std::size_t mostBytes_;
  std::size_t bytes_ = 0;
  bool stopped_ = false;
  std::vector<engine::ScriptEvent> events_;
  std::vector<engine::ScriptEvent> frame_;  // the fingers handed in since the last frame
  engine::Vec2 screen_;
  bool adShowing_ = false;
  engine::Subscription received_ = 0;
  engine::Subscription frameEnded_ = 0;
};

// Where a window's session that ended in a fault leaves its recording:
// beside the log file (LOG.recording.txt), else in the data folder.
std::string FaultRecordingFile(const std::string& logFile, const std::string& dataDir);

// A new session's file in `folder` (made if need be): session-N.txt, N one
// above the highest there; the oldest are removed so that with it `keep`
// remain. "" when the folder cannot be made.
std::string NextSessionFile(const std::string& folder, int keep);

// Writes `text` to `file` whole (a temporary file, then renamed); false when
// that failed.
bool WriteRecordingFile(const std::string& file, const std::string& text);

}  // namespace app
