#include "game/game_manager.h"

#include <string>

#include "ads/ads_controller.h"
#include "engine/lookup.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "game/analytics_helper.h"
#include "player/player.h"
#include "ui/dialog.h"
#include "ui/mute_button.h"
#include "ui/pause_panel.h"

namespace game {

void GameManager::OnCreate() {
  deathSubscription = Player::deathDelegate.Subscribe([this](InteractiveObjectType type) { PlayerIsDead(type); });
  winSubscription = Player::winDelegate.Subscribe([this] { PlayerWon(); });
  adFinishedSubscription = AdsController::adFinishedDelegate.Subscribe([this](GameState s) { AdFinished(s); });
  collectWormSubscription = collectWormDelegate.Subscribe([this] { CollectWorm(); });

  dialog->gameObject().SetActive(false);

  engine::GameObject& mute = engine::NeedChild(pausePanel->gameObject(), "Menu Buttons/Constant Menu/Mute");
  muteButton = &engine::NeedComponent<MuteButton>(mute);
  engine::NeedComponent<engine::Button>(mute).AddListener([this] { MuteButtonPressed(); });

  if (!testLevelMode) currentLevelIndex = prefs().GetInt(Const::CURRENT_LEVEL_PREFS_KEY);
  // A stored index from a build with other levels must not reach the level
  // array; the stored key itself is left alone.
  KeepLevelIndexInRange();

  analytics = AnalyticsHelper::Instance(runtime());

  loadLevelButton->AddListener([this] { LoadRandomLevel(); });
}

void GameManager::OnFirstActivate() {
  SetupUIEvents();
  StartLevelSetup(currentLevelIndex);
  log().Write("Max Level = " + std::to_string(prefs().GetInt(Const::MAX_LEVEL_PREFS_KEY)));
}

void GameManager::OnDestroy() {
  Player::deathDelegate.Unsubscribe(deathSubscription);
  Player::winDelegate.Unsubscribe(winSubscription);
  AdsController::adFinishedDelegate.Unsubscribe(adFinishedSubscription);
  collectWormDelegate.Unsubscribe(collectWormSubscription);
}

}  // namespace game
