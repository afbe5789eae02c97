/*
 * Boots one game session on the Gameplay scene at a chosen level, optionally swaps the scene's
 * level list for templates parsed from files, and then lets the caller step the game and reach its
 * fish, level object and templates.
 */
#include "checker/level_check_run.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "checker/level_check.h"
#include "engine/data_error.h"
#include "engine/loader.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "game/game_manager.h"
#include "player/player.h"
#include "session/game_session.h"

namespace game::check {

LevelRun::LevelRun(const Options& options, int index) {
  SessionOptions session;
  session.runtime.assetDir = options.assetDir;
  session.runtime.seed = options.seed;
  session.services.ads.mode = engine::LocalAdOptions::Mode::Off;
  session.level = index;
  session.scene = "Gameplay";
  session_ = std::make_unique<GameSession>(session);
  session_->Load();
  gm_ = runtime().scene().FindComponent<GameManager>(true);
  if (!gm_) throw engine::DataError("scenes/Gameplay.json: there is no GameManager");
  // Without level files the scene's own list stays, and the index given through the session
  // applies.
  if (options.levelFiles.empty()) return;
  gm_->levels.clear();
  for (const std::string& file : options.levelFiles) {
    std::ifstream in(file);
    if (!in) throw engine::DataError(file + ": cannot read the level file");
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
      // Rethrown so that a parse error names its file and reaches callers as the same type as the
      // other load failures here.
      throw engine::DataError(file + ": " + e.what());
    }
    const std::string name = std::filesystem::path(file).filename().string();
    // Needs the loaded session, whose assets and registry the parser takes.
    levels_.push_back(engine::ParseTemplate(doc, name, runtime().assets(), session_->registry()));
    // The manager gets a bare pointer; levels_ keeps ownership and must outlive its use.
    gm_->levels.push_back(levels_.back().get());
  }
  // The stored index was kept within the scene's own list at creation.
  gm_->currentLevelIndex = index;
}

LevelRun::~LevelRun() {
  // The scene goes before the level templates its copies came from.
  session_.reset();
}

engine::Runtime& LevelRun::runtime() { return session_->runtime(); }
void LevelRun::Step() { runtime().Step(kFrame); }
Player& LevelRun::fish() { return *gm_->player; }
engine::GameObject* LevelRun::Level() { return gm_->CurrentLevelObject(); }
int LevelRun::LevelCount() const { return gm_->LevelCount(); }
// The index must lie within gm_->levels; the cast turns a negative one into a huge position.
const engine::Template& LevelRun::LevelTemplate(int index) const {
  return *gm_->levels[static_cast<std::size_t>(index)];
}

}  // namespace game::check
