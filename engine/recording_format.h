#pragma once
// The header of a session's recording: an input script that starts with
//
//   leapfin-recording 1
//   version 3c22e08                the game that made it
//   scene Loading                  the scene it started in
//   seed 1
//   screen 540 960                 pixels when play began
//   lang en
//   ads ready                      the local ad service's mode ...
//   ad-result finished             ... and how its full-screen ads end
//   prefs {"MAX_LEVEL":3,"WORMS_AMOUNT":120}   the stored progress at the start
//   remote {"Wins Before Ad":2}    the remote settings, when there were any
//   tick 960                       frame durations are counted in 1/960 s
//   frames 16*300 17 16*41         one duration a frame, N*K for K frames of N ticks
//   @12 down 540 700               events stamped with the frame (from 1) that saw them
//   @15 up 700 702
//   end 359                        the number of frames: a recording without it was cut short
//
// so that a replay starts from the same place and runs the same frames.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptEvent;

struct FrameRun {
  std::int32_t ticks = 0;  // duration of each frame, in ticks
  std::int64_t count = 0;
};

struct RecordingHeader {
  static constexpr int kFormat = 1;
  static constexpr std::int32_t kTicksPerSecond = 960;

  std::string version;
  std::string scene;
  std::uint64_t seed = 1;
  float width = 0;
  float height = 0;
  std::string language;  // "en" or "ru"
  std::string ads;       // "off", "ready" or "never-ready"
  std::string adResult;  // "finished", "skipped" or "failed"
  std::map<std::string, std::int32_t> prefs;
  std::string remoteConfig;  // JSON on one line; empty: there were no remote settings
  std::int32_t ticksPerSecond = kTicksPerSecond;
  std::vector<FrameRun> frames;
  std::int64_t endFrames = -1;  // from the `end` line; -1 until it is read

  std::int64_t FrameCount() const { return frameCount_; }
  // Adds `count` frames of `ticks` to the runs.
  void AddFrame(std::int32_t ticks, std::int64_t count = 1);

 private:
  std::int64_t frameCount_ = 0;  // the sum of the runs' counts
};

// Reads one header line (its keyword and what follows it) into `header`.
// Returns "" or what is wrong with the line. `seen` collects the keywords
// read so far, so that a repeated one is refused.
std::string ReadRecordingLine(std::string_view keyword, std::string_view rest, RecordingHeader& header,
                              std::vector<std::string>& seen);
// True for the keywords of the header (and `end`).
bool IsRecordingKeyword(std::string_view word);
// "" when every line a replay needs is there, else the keyword missing.
std::string MissingRecordingLine(const std::vector<std::string>& seen);

// Key names as a recording writes them: any name the window gives, with %XX
// for a space, '#', '%' and bytes outside printable ASCII.
std::string EncodeKeyName(const std::string& name);
// False when `text` is no such name (a bad %XX, or empty once decoded).
bool DecodeKeyName(const std::string& text, std::string& name);

// The whole recording as text: header, events (each with its frame), `end`.
std::string FormatRecording(const RecordingHeader& header, const std::vector<ScriptEvent>& events);
// One event line as a recording writes it ("@12 down 540 700").
std::string FormatRecordedEvent(const ScriptEvent& event);

}  // namespace engine
