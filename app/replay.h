#pragma once
// `--headless --replay FILE`: a recording played from the place it was made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/cli_options.h"
#include "engine/recording_format.h"

namespace app {

// The data folder a replay runs in: the --data-dir given (which must be empty
// or not there yet), else a temporary folder that goes when the replay ends.
class ReplayFolder {
 public:
  explicit ReplayFolder(const std::string& given);
  ~ReplayFolder();
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  bool temporary_ = false;
};

// The recording's frame durations, one frame after another.
class ReplayDurations {
 public:
  explicit ReplayDurations(const engine::RecordingHeader& header) : header_(header) {}
  // Seconds of the next frame; only as many frames as the header holds.
  double Next();

 private:
  const engine::RecordingHeader& header_;
  std::size_t run_ = 0;
  std::int64_t inRun_ = 0;
};

// Turns the options of a --replay run into the ones the recorded session ran
// with (its seed, screen, language, ads, scene), and puts its stored progress
// and remote settings into `folder`. Throws UsageError.
void PrepareReplay(const engine::RecordingHeader& header, const ReplayFolder& folder, CommandLine& options);

}  // namespace app
