#pragma once
// What every front end does around a run: turn the command line into the
// session it asks for, filling in the defaults that depend on the machine,
// and turn failures into the program's exit codes (0 done, 1 data or play
// error, 2 usage).
#include <functional>
#include <string>

#include "app/cli_options.h"
#include "engine/runtime.h"
#include "session/game_session.h"

namespace app {

constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// A command-line value that looked right but does not fit the machine (a
// scene file outside the asset folder, a log file that cannot be written):
// the session's own, since most are found while it is set up.
using game::UsageError;

// The session the command line asks for: asset folder, data folder,
// language, seed and screen size; the log, tracing, the level to start at,
// the local services and the start scene. The data folder is made when it
// is not there yet (UsageError when it cannot be).
game::SessionOptions SessionOptionsFor(const CommandLine& options, bool logToStderrByDefault);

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
