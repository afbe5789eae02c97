#pragma once
// The command line of the leapfin program, read by a pure function into one
// struct, so that every option and every mistake can be tested without
// starting the game. Values that depend on the machine (the system language,
// the data folder, the compiled-in asset folder) stay empty here and are
// filled in by the program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ad_service.h"

namespace app {

struct CommandLine {
  bool help = false;
  bool headless = false;

  // What runs.
  std::string scene;  // a name below scenes/, or a path to a .json file there; empty: the start scene
  std::optional<double> seconds;
  std::optional<std::int64_t> frames;
  double dt = 1.0 / 60;  // headless frame duration, seconds
  float width = 1080;
  float height = 1920;
  bool sizeGiven = false;  // --width or --height was on the command line
  std::uint64_t seed = 1;
  std::string language;  // "en" or "ru"; empty: the system language
  std::string assetDir;  // empty: the asset folder the program was built with
  std::string dataDir;   // empty: DefaultDataDir()
  std::optional<std::int64_t> level;  // --level, counted from 1: the level to start at

  // Input and output.
  std::string inputFile;
  std::string logFile;  // "-" is stderr; empty: stderr in a window, nowhere headless
  bool trace = false;
  std::string dumpStateFile;  // "-" is stdout

  // The desktop window.
  bool fullscreen = false;
  std::string screenshotFile;
  std::optional<std::int64_t> screenshotFrame;  // --at-frame

  // The local stand-ins for the ad and remote settings services.
  std::optional<engine::LocalAdOptions::Mode> ads;
  std::optional<engine::ShowResult> adResult;
  std::string remoteConfigFile;

  // Recordings of sessions (app/recording.h).
  std::string recordFile;  // --record: where the session's recording goes at the end
  std::string replayFile;  // --replay: the recording a headless run plays

  // The level checker.
  bool checkLevels = false;
  std::string scriptsDir;  // where the checker writes the winning scripts
  std::vector<std::int64_t> levels;  // --levels, from 1: the levels to check; empty: all (or --level)
  std::int64_t randomScripts = 300;  // random scripts a level
  std::int64_t jobs = 0;             // worker processes; 0: one a core

  // What the browser build's fonts are cut down to (tools/web-build.sh).
  bool listGlyphs = false;
};

// Without --frames or --seconds a headless run lasts until something quits,
// but never longer than this: a forgotten `quit` must not hang a test.
constexpr double kLongestRunSeconds = 60;
// Limits of what a command line may ask for.
constexpr double kMostFrames = 9.0e18;  // a frame count in 64 bits
constexpr std::int64_t kMostPixels = 16384;

struct CommandLineResult {
  CommandLine options;
  std::string error;  // not empty: a usage error (the program exits with 2)
  bool Ok() const { return error.empty(); }
};

// `args` are the arguments after the program name. Options take their value
// as the next argument or after '=' ("--frames 120", "--frames=120").
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText();

}  // namespace app
