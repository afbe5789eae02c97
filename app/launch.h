#pragma once
// What both front ends do around a run: fill in the defaults that depend on
// the machine, find the scene to start, point the log, and turn failures
// into the program's exit codes (0 done, 1 data or play error, 2 usage).
#include <functional>
#include <stdexcept>
#include <string>

#include "app/cli_options.h"
#include "engine/runtime.h"
#include "engine/services_setup.h"

namespace app {

constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// A command-line value that looked right but does not fit the machine (a
// scene file outside the asset folder, a log file that cannot be written).
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Asset folder, data folder, language, seed and screen size of the run. The
// data folder is made when it is not there yet (UsageError when it cannot be).
engine::RuntimeOptions RuntimeOptionsFor(const CommandLine& options);
// The local ad and remote settings services as the options ask.
engine::LocalServiceOptions ServiceOptionsFor(const CommandLine& options);

// The name to give Runtime::LoadScene: --scene as a name, or as a path to a
// .json file below the asset folder's scenes/; without --scene the loading
// scene, or "Gameplay" while there is none. Throws UsageError or DataError.
std::string StartScene(const CommandLine& options, const std::string& assetDir);

// Sends the log to the --log file ("-": stderr), else to stderr or nowhere.
// Throws UsageError when the file cannot be written.
void OpenLog(engine::Log& log, const std::string& file, bool stderrByDefault);

// Points the log, switches tracing and installs the local services, as the
// options ask, on a runtime that has just been made.
void PrepareRuntime(engine::Runtime& runtime, const CommandLine& options, bool logToStderrByDefault);

// Writes `text` to a file, or to stdout for "-"; false when that failed.
bool WriteOutput(const std::string& file, const std::string& text);

// Writes the game's state to the --dump-state file when one was given (both
// front ends, at the end of the run); false, with a message on stderr, when
// it could not be written.
bool WriteStateDump(engine::Runtime& runtime, const CommandLine& options);

// Runs a front end and maps what it throws to a message on stderr and an
// exit code.
int ExitCodeOf(const std::function<int()>& run);
int ReportUsageError(const std::string& message);
int PrintHelp();

}  // namespace app
