// Worms: what earns them, what they buy, the dialog's answers, the wiring of
// every button to the game manager, and the mute switch.
#include <string>

#include "ads/ads_controller.h"
#include "engine/lookup.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/game_manager.h"
#include "player/player.h"
#include "tutorials/tutorials.h"
#include "ui/dialog.h"
#include "ui/mute_button.h"
#include "ui/onscreen_panel.h"
#include "ui/pause_panel.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"

namespace game {

namespace {

// Message 0 of the dialog: not enough worms, get more?
constexpr int NOT_ENOUGH_WORMS_MESSAGE = 0;

// A purchase needs at least one worm left over.
bool CanAfford(int balance, int price) { return balance - price >= 1; }

}  // namespace

int GameManager::WormBalance() const { return onscreenPanel->wormsCount; }

void GameManager::AskForMoreWorms() {
  // A refused skip on the restart panel restarts the level first: its cover
  // must not lie over the dialog.
  EndLoadingCover();
  dialog->Show(NOT_ENOUGH_WORMS_MESSAGE, this);
}

void GameManager::CollectWorm() { onscreenPanel->PickOneCan(); }

void GameManager::ShopBuyHelmet() {
  if (!CanAfford(WormBalance(), HELMET_PRICE)) {
    AskForMoreWorms();
  } else {
    player->ActivateHelmet();
    onscreenPanel->UpdateWormsCount(-HELMET_PRICE);
  }
  ProcessTouch();
}

void GameManager::ShopTwoLives() {
  if (!CanAfford(WormBalance(), TWO_LIVES_PRICE)) {
    AskForMoreWorms();
  } else {
    player->IncreaseLifes(2);
    onscreenPanel->UpdateLives();
    onscreenPanel->UpdateWormsCount(-TWO_LIVES_PRICE);
  }
  ProcessTouch();
}

void GameManager::ShopSkipLevel() {
  // On the last level there is nothing to skip to: the worms stay with the
  // player and the tap does what any other tap on the panel does.
  if (currentLevelIndex >= LevelCount() - 1) {
    log().Write("No level after level index " + std::to_string(currentLevelIndex) + " to skip to");
    ProcessTouch();
    return;
  }
  if (CanAfford(WormBalance(), SKIP_LEVEL_PRICE)) {
    timeOfEvent = Now();
    currentLevelIndex += 1;
    StoreMaxLevel();
    RestartCurrentLevel();
    onscreenPanel->UpdateWormsCount(-SKIP_LEVEL_PRICE);
  } else {
    ProcessTouch();
    AskForMoreWorms();
    player->processTouchesHere = false;
  }
}

void GameManager::YesResult() {
  // The dialog may have been answered over an end panel (a death came while
  // it was up): closing the shop goes back to that panel's flow.
  if (state != GameState::GAMEPLAY && state != GameState::TUTORIAL && state != GameState::PAUSE_SCREEN) {
    stateAfterPause = state;
  }
  OpenPause();
  pausePanel->ShowMoreOptions();
}

void GameManager::NoResult() {
  // A refusal that restarted the level left the fish's touches off for the
  // dialog's time; play goes on with them.
  if (state == GameState::GAMEPLAY || state == GameState::TUTORIAL) player->processTouchesHere = true;
}

void GameManager::MuteButtonPressed() {
  isMuted = !isMuted;
  if (isMuted) {
    muteButton->Off();
  } else {
    muteButton->On();
  }
  runtime().audio().SetVolume(isMuted ? 0.0f : 1.0f);
}

void GameManager::SetupUIEvents() {
  engine::GameObject& pause = pausePanel->gameObject();
  engine::NeedComponent<engine::Button>(pause).AddListener([this] { ProcessTouch(); });
  onscreenPanel->pauseButton->AddListener([this] { ShowPause(); });
  // The menu's own way back to play, as a tap on its background.
  if (pausePanel->resumeButton) pausePanel->resumeButton->AddListener([this] { ProcessTouch(); });
  engine::NeedComponent<engine::Button>(restartPanel->gameObject()).AddListener([this] { ProcessTouch(); });
  engine::NeedChild<engine::Button>(pause, "Menu Buttons/Constant Menu/Restart").AddListener([this] {
    RestartCurrentLevel();
  });
  engine::NeedComponent<engine::Button>(winPanel->gameObject()).AddListener([this] { ProcessTouch(); });
  tutorials->tutorialButton->AddListener([this] { ProcessTouch(); });
  dynamicHelmetButton->AddListener([this] { ShopBuyHelmet(); });
  shopHelmetButton->AddListener([this] { ShopBuyHelmet(); });
  dynamicWatchAdButton->AddListener([this] { adsController->ShowRewardedAd(); });
  shopWatchAdButton->AddListener([this] { adsController->ShowRewardedAd(); });
  dynamicSkipLevelButton->AddListener([this] { ShopSkipLevel(); });
  shopSkipLevelButton->AddListener([this] { ShopSkipLevel(); });
  dynamicTwoLivesButton->AddListener([this] { ShopTwoLives(); });
  shopTwoLivesButton->AddListener([this] { ShopTwoLives(); });
  restartSkipLevelButton->AddListener([this] { ShopSkipLevel(); });
  onscreenPanel->ResetWorms();
}

}  // namespace game
