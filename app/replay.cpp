/*
 * Sets the stage for a replay: ReplayFolder provides an empty data folder, PrepareReplay fills it
 * with the recorded progress and remote settings and overwrites the options to match, and
 * ReplayDurations then hands out the frame lengths. PrepareReplay has to run before the session is
 * built, since the session is made from those options.
 */
#include "app/replay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/launch.h"
#include "app/recording.h"
#include "engine/prefs.h"

namespace app {

namespace fs = std::filesystem;

ReplayFolder::ReplayFolder(const std::string& given) {
  std::error_code ec;
  if (!given.empty()) {
    // The recording's progress must be all there is in it.
    if (fs::exists(given, ec) && !(fs::is_directory(given, ec) && fs::is_empty(given, ec)))
      throw UsageError("--data-dir: a replay starts from the recording's stored progress in an empty folder; '" + given +
                       "' is not empty");
    fs::create_directories(given, ec);
    if (ec) throw UsageError("--data-dir: cannot make the folder '" + given + "': " + ec.message());
    path_ = given;
    return;
  }
  std::string pattern = (fs::temp_directory_path(ec) / "leapfin-replay-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkdtemp writes the folder's name over the X's, so it needs a writable buffer ending in a zero.
  name.push_back('\0');
  if (!mkdtemp(name.data())) throw UsageError("--replay: cannot make a temporary data folder in " + pattern);
  path_ = name.data();
  temporary_ = true;
}

// A folder given by the user stays, with what the replay left in it. The error code keeps
// remove_all from throwing out of a destructor.
ReplayFolder::~ReplayFolder() {
  if (!temporary_) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// Moves on when a run is used up, skipping runs of count 0: with runs of 3 and 2 frames, the
// fourth call starts the second run. Call it at most FrameCount() times, as nothing stops it at
// the end.
double ReplayDurations::Next() {
  while (inRun_ >= header_.frames[run_].count) {
    ++run_;
    inRun_ = 0;
  }
  ++inRun_;
  return header_.frames[run_].ticks / static_cast<double>(header_.ticksPerSecond);
}

void PrepareReplay(const engine::RecordingHeader& h, const ReplayFolder& folder, CommandLine& options) {
  options.seed = h.seed;
  options.width = h.width;
  options.height = h.height;
  options.sizeGiven = true;
  options.language = h.language;
  options.scene = h.scene;
  options.level.reset();  // the stored progress already starts there
  options.ads = h.ads == "off" ? engine::LocalAdOptions::Mode::Off
                : h.ads == "never-ready" ? engine::LocalAdOptions::Mode::NeverReady
                                         : engine::LocalAdOptions::Mode::Ready;
  options.adResult = h.adResult == "skipped"  ? engine::ShowResult::Skipped
                     : h.adResult == "failed" ? engine::ShowResult::Failed
                                              : engine::ShowResult::Finished;
  // A file named here would win over the recorded settings written into the folder below.
  options.remoteConfigFile.clear();
  options.dataDir = folder.Path();
  if (options.dumpStateFile.empty()) options.dumpStateFile = "-";

  // No values: a first run, which finds no file.
  engine::PreferenceStore prefs(folder.Path() + "/prefs.json");
  for (const auto& [key, value] : h.prefs) prefs.SetInt(key, value);
  if (!h.prefs.empty() && !prefs.Flush())
    throw UsageError("--replay: cannot write the stored progress into " + folder.Path());
  if (!h.remoteConfig.empty() && !WriteOutput(folder.Path() + "/remote_config.json", h.remoteConfig + "\n"))
    throw UsageError("--replay: cannot write the remote settings into " + folder.Path());
  // Only a warning, and on stderr, because the state dump goes to stdout by default.
  if (h.version != GameVersion())
    std::fprintf(stderr, "leapfin: the recording was made by version %s, this is %s: it may play differently\n",
                 h.version.c_str(), GameVersion());
}

}  // namespace app
