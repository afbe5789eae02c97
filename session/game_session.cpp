#include "session/game_session.h"

#include <cstdio>
#include <filesystem>

#include "engine/data_error.h"
#include "engine/file_read.h"
#include "engine/prefs.h"
#include "game/level_count.h"
#include "session/components.h"
#include "world/const.h"

namespace game {

namespace {

namespace fs = std::filesystem;

engine::ComponentRegistry& Registered(engine::ComponentRegistry& registry) {
  RegisterGameComponents(registry);
  return registry;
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

std::string StartScene(const std::string& given, const std::string& assetDir) {
  const fs::path scenes = fs::path(assetDir) / "scenes";
  if (given.empty()) {
    for (const char* name : {"Loading", "Gameplay"}) {
      if (fs::exists(scenes / (std::string(name) + ".json"))) return name;
    }
    throw engine::DataError(scenes.string() + ": there is no Loading.json or Gameplay.json to start; name a scene with --scene");
  }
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

}  // namespace

GameSession::GameSession(const SessionOptions& options) : runtime_(options.runtime, Registered(registry_)) {
  if (const std::string& named = options.services.remoteConfigFile; !named.empty()) {
    std::string text;
    if (const std::string error = engine::ReadDataFile(named, text); !error.empty())
      throw UsageError("--remote-config: '" + named + "' " + error);
  }
  OpenLog(runtime_.log(), options.logFile, options.logToStderr);
  // The store was read before the log was open: a damaged save is said again
  // now, in the log and to the player on stderr.
  const bool logIsStderr = options.logFile == "-" || (options.logFile.empty() && options.logToStderr);
  engine::PreferenceStore& prefs = runtime_.prefs();
  if (const std::string& problem = prefs.LoadProblem(); !problem.empty()) {
    runtime_.log().Error(problem);
    if (!logIsStderr) std::fprintf(stderr, "leapfin: %s\n", problem.c_str());
  }
  // A save that fails is the player's to know, with the reason (in the
  // browser stderr is the page's console).
  prefs.OnSaveProblem([logIsStderr](const std::string& message) {
    if (!logIsStderr) std::fprintf(stderr, "leapfin: %s\n", message.c_str());
  });
  // Read by the game manager when the gameplay scene starts.
  if (options.level && options.refuseLevelPastList) {
    const std::optional<int> count = LevelCountInData(runtime_.assets());
    if (count && *options.level >= *count)
      throw UsageError("--level " + std::to_string(*options.level + 1) + ": the game has no such level (it has " +
                       std::to_string(*count) + ")");
  }
  if (options.level) prefs.SetInt(Const::CURRENT_LEVEL_PREFS_KEY, *options.level);
  if (options.maxLevel) prefs.SetInt(Const::MAX_LEVEL_PREFS_KEY, *options.maxLevel);
  if (options.worms) prefs.SetInt(Const::WORMS_AMOUNT_KEY, *options.worms);
  runtime_.tracing = options.trace;
  engine::InstallLocalServices(runtime_, options.services);
  scene_ = StartScene(options.scene, runtime_.assets().Root());
}

void GameSession::Load() { runtime_.LoadScene(scene_); }

}  // namespace game
