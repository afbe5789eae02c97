#include "app/launch.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/file_read.h"
#include "engine/data_error.h"
#include "engine/input_script.h"
#include "engine/language.h"
#include "engine/prefs.h"
#include "world/const.h"
#include "game/level_count.h"
#include "game/state_dump.h"

namespace app {

namespace fs = std::filesystem;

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
  if (options.ads) s.ads.mode = *options.ads;
  if (options.adResult) s.ads.result = *options.adResult;
  s.remoteConfigFile = options.remoteConfigFile;
  return s;
}

std::string StartScene(const CommandLine& options, const std::string& assetDir) {
  const fs::path scenes = fs::path(assetDir) / "scenes";
  if (options.scene.empty()) {
    for (const char* name : {"Loading", "Gameplay"}) {
      if (fs::exists(scenes / (std::string(name) + ".json"))) return name;
    }
    throw engine::DataError(scenes.string() + ": there is no Loading.json or Gameplay.json to start; name a scene with --scene");
  }
  const std::string& given = options.scene;
  if (given.size() < 5 || given.compare(given.size() - 5, 5, ".json") != 0) return given;

  fs::path file = given;
  if (!fs::exists(file) && file.is_relative()) file = fs::path(assetDir) / file;
  if (!fs::exists(file)) throw UsageError("--scene: there is no file '" + given + "'");
  fs::path relative = fs::weakly_canonical(file).lexically_relative(fs::weakly_canonical(scenes));
  // Scenes reach their templates by paths below the asset folder, so a scene
  // file is only meaningful in the folder where the runtime looks for them.
  if (relative.empty() || *relative.begin() == "..")
    throw UsageError("--scene: '" + given + "' is not inside " + scenes.string() + "/, where scene files live");
  relative.replace_extension();
  return relative.generic_string();
}

void OpenLog(engine::Log& log, const std::string& file, bool stderrByDefault) {
  if (file == "-" || (file.empty() && stderrByDefault)) {
    log.ToStderr();
  } else if (file.empty()) {
    log.ToNowhere();
  } else if (!log.ToFile(file)) {
    throw UsageError("--log: cannot write '" + file + "'");
  }
}

bool WriteOutput(const std::string& file, const std::string& text) {
  if (file == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  return static_cast<bool>(out);
}

bool WriteStateDump(engine::Runtime& runtime, const CommandLine& options) {
  if (options.dumpStateFile.empty() || WriteOutput(options.dumpStateFile, game::DumpState(runtime).dump(2) + "\n")) return true;
  std::fprintf(stderr, "leapfin: --dump-state: cannot write '%s'\n", options.dumpStateFile.c_str());
  return false;
}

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

void PrepareRuntime(engine::Runtime& runtime, const CommandLine& options, bool logToStderrByDefault) {
  if (!options.remoteConfigFile.empty()) {
    // Given by name, the file must be there (the data folder's own copy may not be).
    std::string text;
    if (const std::string error = engine::ReadDataFile(options.remoteConfigFile, text); !error.empty())
      throw UsageError("--remote-config: '" + options.remoteConfigFile + "' " + error);
  }
  OpenLog(runtime.log(), options.logFile, logToStderrByDefault);
  // The store was read before the log was open: a damaged save is said again
  // now, in the log and to the player on stderr.
  const bool logIsStderr = options.logFile == "-" || (options.logFile.empty() && logToStderrByDefault);
  if (const std::string& problem = runtime.prefs().LoadProblem(); !problem.empty()) {
    runtime.log().Error(problem);
    if (!logIsStderr) std::fprintf(stderr, "leapfin: %s\n", problem.c_str());
  }
  // A save that fails is the player's to know, with the reason (in the
  // browser stderr is the page's console).
  runtime.prefs().OnSaveProblem([logIsStderr](const std::string& message) {
    if (!logIsStderr) std::fprintf(stderr, "leapfin: %s\n", message.c_str());
  });
  // Read by the game manager when the gameplay scene starts; a level past
  // the list is refused now, as the level checker refuses it.
  if (options.level) {
    const std::optional<int> count = game::LevelCountInData(runtime.assets());
    if (count && *options.level > *count)
      throw UsageError("--level " + std::to_string(*options.level) + ": the game has no such level (it has " +
                       std::to_string(*count) + ")");
  }
  if (options.level) runtime.prefs().SetInt(game::Const::CURRENT_LEVEL_PREFS_KEY, static_cast<int>(*options.level - 1));
  runtime.tracing = options.trace;
  engine::InstallLocalServices(runtime, ServiceOptionsFor(options));
}

}  // namespace app
