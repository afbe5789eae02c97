/*
 * Translates a parsed command line into the options a session is built from, and what a run throws
 * into a message and an exit code. SessionOptionsFor takes the runtime and service parts from two
 * helpers and adds the log, level and scene. Failed output is reported as false instead of thrown,
 * so the caller can finish its other work before it settles the exit code.
 */
#include "app/launch.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/data_error.h"
#include "engine/input_script.h"
#include "engine/language.h"
#include "engine/prefs.h"
#include "game/state_dump.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// An empty string means not given, and the default is filled in here. Besides filling in options,
// this makes the data folder on disk.
engine::RuntimeOptions RuntimeOptionsFor(const CommandLine& options) {
  engine::RuntimeOptions r;
  r.assetDir = options.assetDir.empty() ? std::string(LEAPFIN_ASSET_DIR) : options.assetDir;
  r.dataDir = options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir;
  r.seed = options.seed;
  r.width = options.width;
  r.height = options.height;
  r.language = options.language.empty() ? engine::SystemLanguage() : options.language;
  // Saved progress, analytics and remote settings all live there; a first run
  // on a fresh machine finds no folder yet.
  std::error_code ec;
  fs::create_directories(r.dataDir, ec);
  if (ec) throw UsageError("--data-dir: cannot make the folder '" + r.dataDir + "': " + ec.message());
  return r;
}

engine::LocalServiceOptions ServiceOptionsFor(const CommandLine& options) {
  engine::LocalServiceOptions s;
  // An option not given leaves the default of LocalServiceOptions in place.
  if (options.ads) s.ads.mode = *options.ads;
  if (options.adResult) s.ads.result = *options.adResult;
  s.remoteConfigFile = options.remoteConfigFile;
  return s;
}

}  // namespace

game::SessionOptions SessionOptionsFor(const CommandLine& options, bool logToStderrByDefault) {
  game::SessionOptions s;
  s.runtime = RuntimeOptionsFor(options);
  s.services = ServiceOptionsFor(options);
  s.logFile = options.logFile;
  s.logToStderr = logToStderrByDefault;
  s.trace = options.trace;
  // The command line counts levels from 1, the session from 0: --level 3 becomes 2.
  if (options.level) s.level = static_cast<int>(*options.level - 1);
  // A level past the list is refused now, as the level checker refuses it.
  s.refuseLevelPastList = true;
  s.scene = options.scene;
  return s;
}

bool WriteOutput(const std::string& file, const std::string& text) {
  if (file == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushed before the stream is tested: a full disk may show only when the buffer is written, and
  // in the destructor it would be too late to report.
  out.flush();
  return static_cast<bool>(out);
}

bool WriteStateDump(engine::Runtime& runtime, const CommandLine& options) {
  // No file asked for counts as success, and the test comes first so that the state is not built
  // for nothing.
  if (options.dumpStateFile.empty() || WriteOutput(options.dumpStateFile, game::DumpState(runtime).dump(2) + "\n")) return true;
  std::fprintf(stderr, "leapfin: --dump-state: cannot write '%s'\n", options.dumpStateFile.c_str());
  return false;
}

// The specific types stand before std::exception, since a handler placed after one for its base
// class is never reached. A broken input script counts as a usage error, broken game data as a
// data error.
int ExitCodeOf(const std::function<int()>& run) {
  try {
    return run();
  } catch (const UsageError& e) {
    return ReportUsageError(e.what());
  } catch (const engine::ScriptError& e) {
    return ReportUsageError(e.what());
  } catch (const engine::DataError& e) {
    std::fprintf(stderr, "leapfin: %s\n", e.what());
    return kExitError;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "leapfin: unexpected error: %s\n", e.what());
    return kExitError;
  }
}

int ReportUsageError(const std::string& message) {
  std::fprintf(stderr, "leapfin: %s\nrun 'leapfin --help' for the options\n", message.c_str());
  return kExitUsage;
}

int PrintHelp() {
  std::fputs(UsageText().c_str(), stdout);
  return kExitOk;
}

}  // namespace app
