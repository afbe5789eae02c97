#pragma once
// `--headless --replay FILE`: a recording played from the place it was made.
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

// Turns the options of a --replay run into the ones the recorded session ran
// with (its seed, screen, language, ads, scene), and puts its stored progress
// and remote settings into `folder`. Throws UsageError.
void PrepareReplay(const engine::RecordingHeader& header, const ReplayFolder& folder, CommandLine& options);

}  // namespace app
