// Setting up a level from its template and its "_PlayerStart", and the
// progress kept in the preference store.
#include <algorithm>
#include <string>

#include "bosses/between_player_and_boss.h"
#include "bosses/boss.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/lookup.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/analytics_helper.h"
#include "game/game_manager.h"
#include "world/player_start.h"
#include "world/interactive_object.h"
#include "player/player.h"
#include "tutorials/tutorials.h"
#include "ui/onscreen_panel.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"

namespace game {

void GameManager::StartLevelSetup(int levelNumber) {
  // A setup started while the previous one's cover is still up takes the
  // cover over, so it always stays the full time over the new level.
  if (levelSetupRoutine != 0) StopRoutine(levelSetupRoutine);
  // A new level leaves no end panel up and no state to go back to.
  winPanel->gameObject().SetActive(false);
  restartPanel->SetActive(false);
  stateAfterPause.reset();
  levelSetupRoutine = StartRoutine(LoadSceneAsync(levelNumber));
}

engine::Routine GameManager::LoadSceneAsync(int levelNumber) {
  loadingPanel->SetActive(true);
  if (levelNumber < 0 || levelNumber >= LevelCount()) {
    currentLevelIndex = levelNumber;
    KeepLevelIndexInRange();
    levelNumber = currentLevelIndex;
  }
  levelNumberText->text = std::to_string(levelNumber + 1);
  engine::Scene& scene = runtime().scene();
  // The old copy goes before the new one exists: the lookup of "_PlayerStart"
  // must find the new level's.
  if (currentLevelObject) scene.DestroyImmediate(currentLevelObject);
  currentLevelObject = nullptr;
  if (levels.empty()) {
    log().Error("GameManager has no levels");
    co_return;
  }
  currentLevelObject = scene.Instantiate(*levels[static_cast<std::size_t>(levelNumber)]);
  SetupPlayerForCurrentLevel();
  if (tutorials->Show(levelNumber)) {
    ShowTutorial();
  } else {
    ShowGameplay();
  }
  co_await engine::WaitSeconds(LOADING_COVER_SECONDS);
  loadingPanel->SetActive(false);
  levelSetupRoutine = 0;
}

void GameManager::EndLoadingCover() {
  if (levelSetupRoutine != 0) StopRoutine(levelSetupRoutine);
  levelSetupRoutine = 0;
  loadingPanel->SetActive(false);
}

void GameManager::SetupPlayerForCurrentLevel() {
  if (analytics) analytics->FireEvent(Const::LOAD_LEVEL_EVENT, Const::LEVEL_INDEX, currentLevelIndex);

  // The level list was checked for these when the scene loaded.
  PlayerStart* start = &engine::NeedChild<PlayerStart>(*currentLevelObject, "_PlayerStart");
  priceForCan = start->priceForCan;

  if (start->isBossLevel) {
    shopSkipLevelButton->gameObject().SetActive(false);
    shopTwoLivesButton->gameObject().SetActive(true);
    // The camera keeps both in view from the anchor between the fish and the boss.
    start->boss->SetPlayer(player);
    virtualCamera->SetFollow(&start->boss->betweenPlayerAndBoss->gameObject());
    player->SetBossMode();
    onscreenPanel->SetBossMode();
  } else {
    shopSkipLevelButton->gameObject().SetActive(true);
    shopTwoLivesButton->gameObject().SetActive(false);
    virtualCamera->SetFollow(&player->gameObject());
    player->SetSimpleMode();
    onscreenPanel->SetSimpleMode();
  }

  runtime().scene().SetSky(start->skyboxMaterial);
  playerLight->intensity = start->playerLightIntensity;
  directLight->intensity = start->directLightIntensity;

  player->gameObject().SetPosition(start->startInteractiveObject->LandingPosition());
  player->currentInteractiveObject = start->startInteractiveObject;
  player->Activate(true);
  // The state change that follows the setup turns touches on again.
  player->processTouchesHere = false;
}

void GameManager::StoreMaxLevel() {
  // Only an index of a level that exists is stored (a second win of the last
  // level, after a pause, would otherwise store one past it).
  KeepLevelIndexInRange();
  const int max = StoredLevel(Const::MAX_LEVEL_PREFS_KEY);
  if (max < currentLevelIndex) {
    prefs().SetInt(Const::MAX_LEVEL_PREFS_KEY, currentLevelIndex);
  } else {
    currentLevelIndex = max;
    // A highest level recorded by a build with more levels.
    KeepLevelIndexInRange();
  }
  prefs().SetInt(Const::CURRENT_LEVEL_PREFS_KEY, currentLevelIndex);
}

void GameManager::StoreLevelCans() {
  if (currentLevelIndex < 0 || currentLevelIndex >= LevelCount()) return;
  const std::string key = Const::LEVEL_CANS_PREFS_KEY + std::to_string(currentLevelIndex);
  const int cans = player->IsBossMode() ? 0 : onscreenPanel->pickedCans;
  if (!prefs().HasKey(key) || prefs().GetInt(key) < cans) prefs().SetInt(key, cans);
}

bool GameManager::IsBossLevel(int index) const {
  if (index < 0 || index >= LevelCount() || !levels[index]) return false;
  const engine::ObjectDesc* start = engine::FindDesc(levels[index]->roots.front(), "_PlayerStart");
  const nlohmann::json* boss = start ? engine::FieldValueOf(*start, "PlayerStart", "isBossLevel") : nullptr;
  return boss && boss->is_boolean() && boss->get<bool>();
}

void GameManager::LoadRandomLevel() {
  const int max = StoredLevel(Const::MAX_LEVEL_PREFS_KEY);
  currentLevelIndex = max > 0 ? random().Range(0, max) : 0;
  RestartCurrentLevel();
}

void GameManager::LoadLevelFromUI(int index) {
  currentLevelIndex = index;
  RestartCurrentLevel();
}

int GameManager::StoredLevel(const char* key) {
  const int stored = prefs().GetInt(key);
  const int kept = std::clamp(stored, 0, std::max(LevelCount() - 1, 0));
  if (kept != stored) {
    log().Write(std::string("Stored ") + key + " " + std::to_string(stored) + " is outside the " + std::to_string(LevelCount()) +
                " levels; reading it as " + std::to_string(kept));
  }
  return kept;
}

void GameManager::KeepLevelIndexInRange() {
  if (levels.empty()) return;
  const int last = LevelCount() - 1;
  const int kept = std::clamp(currentLevelIndex, 0, last);
  if (kept == currentLevelIndex) return;
  log().Write("Level index " + std::to_string(currentLevelIndex) + " is outside the " + std::to_string(LevelCount()) +
              " levels, playing level index " + std::to_string(kept));
  currentLevelIndex = kept;
}

}  // namespace game
