#include "checker/level_check_run.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data_error.h"
#include "engine/loader.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/services_setup.h"
#include "world/const.h"
#include "game/game_manager.h"
#include "checker/level_check.h"
#include "session/components.h"
#include "player/player.h"

namespace game::check {

LevelRun::LevelRun(const Options& options, int index) {
  RegisterGameComponents(registry_);
  engine::RuntimeOptions r;
  r.assetDir = options.assetDir;
  r.seed = options.seed;
  runtime_ = std::make_unique<engine::Runtime>(r, registry_);
  runtime_->log().ToNowhere();
  engine::LocalServiceOptions services;
  services.ads.mode = engine::LocalAdOptions::Mode::Off;
  engine::InstallLocalServices(*runtime_, services);
  runtime_->prefs().SetInt(Const::CURRENT_LEVEL_PREFS_KEY, index);
  runtime_->LoadScene("Gameplay");
  gm_ = runtime_->scene().FindComponent<GameManager>(true);
  if (!gm_) throw engine::DataError("scenes/Gameplay.json: there is no GameManager");
  if (options.levelFiles.empty()) return;
  gm_->levels.clear();
  for (const std::string& file : options.levelFiles) {
    std::ifstream in(file);
    if (!in) throw engine::DataError(file + ": cannot read the level file");
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
      throw engine::DataError(file + ": " + e.what());
    }
    const std::string name = std::filesystem::path(file).filename().string();
    levels_.push_back(engine::ParseTemplate(doc, name, runtime_->assets(), registry_));
    gm_->levels.push_back(levels_.back().get());
  }
  // The stored index was kept within the scene's own list at creation.
  gm_->currentLevelIndex = index;
}

LevelRun::~LevelRun() {
  // The scene goes before the level templates its copies came from.
  runtime_.reset();
}

void LevelRun::Step() { runtime_->Step(kFrame); }
Player& LevelRun::fish() { return *gm_->player; }
engine::GameObject* LevelRun::Level() { return gm_->CurrentLevelObject(); }
int LevelRun::LevelCount() const { return gm_->LevelCount(); }
const engine::Template& LevelRun::LevelTemplate(int index) const {
  return *gm_->levels[static_cast<std::size_t>(index)];
}

}  // namespace game::check
