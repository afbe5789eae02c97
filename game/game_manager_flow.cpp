// The state machine: what a death, a win, an ad's end and a tap on a panel do
// in each state of play.
#include <string>

#include "ads/ads_controller.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/analytics_helper.h"
#include "game/game_manager.h"
#include "player/helmet.h"
#include "player/player.h"
#include "tutorials/tutorials.h"
#include "ui/onscreen_panel.h"
#include "ui/pause_panel.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"

namespace game {

void GameManager::Tick() {
  const float now = Now();
  if (state == GameState::PLAYER_IS_WON && now > timeOfEvent + DELAY_AFTER_EVENT) {
    if (player->IsBossMode()) {
      onscreenPanel->UpdateWormsCount(static_cast<std::int64_t>(priceForCan) * player->Lifes());
      winPanel->ShowForBoss(player->Lifes(), priceForCan);
    } else {
      onscreenPanel->UpdateWormsCount(static_cast<std::int64_t>(onscreenPanel->pickedCans) * priceForCan);
      winPanel->Show(onscreenPanel->pickedCans, priceForCan);
    }
    onscreenPanel->ResetAndHide();
    SetState(adsController->ShowInterstitialAd(GameState::PLAYER_IS_WON) ? GameState::AD_SHOWS : GameState::WIN_SCREEN);
  } else if (state == GameState::PLAYER_IS_DEAD && now > timeOfEvent + DELAY_AFTER_EVENT) {
    restartPanel->SetActive(true);
    onscreenPanel->ResetAndHide();
    SetState(adsController->ShowInterstitialAd(GameState::PLAYER_IS_DEAD) ? GameState::AD_SHOWS
                                                                         : GameState::GAME_OVER_SCREEN);
  }
}

void GameManager::ProcessTouch() {
  switch (state) {
    case GameState::PAUSE_SCREEN:
      ClosePause();
      break;
    case GameState::TUTORIAL:
      ShowGameplay();
      break;
    case GameState::GAME_OVER_SCREEN:
      RestartCurrentLevel();
      break;
    case GameState::WIN_SCREEN:
      winPanel->gameObject().SetActive(false);
      player->Activate(false);
      player->Restart();
      // The index already points at the next level.
      StartLevelSetup(currentLevelIndex);
      break;
    default:
      break;
  }
}

void GameManager::ShowGameplay() {
  runtime().clock().SetTimeScale(1);
  pausePanel->Hide();
  tutorials->Hide(currentLevelIndex);
  onscreenPanel->Show();
  player->WakeUp();
  player->processTouchesHere = true;
  SetState(GameState::GAMEPLAY);
}

void GameManager::ShowTutorial() {
  runtime().clock().SetTimeScale(1);
  pausePanel->Hide();
  player->processTouchesHere = true;
  onscreenPanel->ResetAndHide();
  player->WakeUp();
  SetState(GameState::TUTORIAL);
}

void GameManager::ShowPause() {
  if (state == GameState::PLAYER_IS_DEAD || player->IsFlying()) return;
  // The dialog has the player's attention until it is answered.
  if (runtime().ui().ModalUp()) return;
  OpenPause();
}

void GameManager::OpenPause() {
  // The cover waits on game time, which the pause stops: over the menu it
  // would stay for good, and taps would press the menu's buttons unseen.
  EndLoadingCover();
  player->processTouchesHere = false;
  pausePanel->Show(currentLevelIndex, adsController->noAds);
  runtime().clock().SetTimeScale(0);
  SetState(GameState::PAUSE_SCREEN);
}

void GameManager::ClosePause() {
  if (!stateAfterPause) {
    ShowGameplay();
    return;
  }
  // Back to the win's delay, the ad or the end panel that was up: its own
  // flow (a tap on the panel) goes on from there.
  const GameState back = *stateAfterPause;
  stateAfterPause.reset();
  runtime().clock().SetTimeScale(1);
  pausePanel->Hide();
  SetState(back);
}

void GameManager::PlayerWon() {
  // Once the fish is dead the level is lost, whoever reports a win: the
  // death's delay and its restart panel stand.
  if (state == GameState::PLAYER_IS_DEAD || player->IsDead()) {
    if (runtime().tracing) runtime().Trace("a win refused in " + GameStateName(state) + ": the fish is dead");
    return;
  }
  timeOfEvent = Now();
  StoreLevelCans();
  StoreMaxLevel();
  currentLevelIndex += 1;
  ProcessTouch();
  SetState(GameState::PLAYER_IS_WON);
  player->processTouchesHere = false;
  log().Write("Player won in Game Manager. Level: " + std::to_string(currentLevelIndex));
  if (analytics) analytics->Win(currentLevelIndex);
}

void GameManager::PlayerIsDead(InteractiveObjectType) {
  // The cause does not matter here: the fish's own handler has already taken
  // the helmet off for a death that goes through it.
  if (player->helmet && player->helmet->IsActive()) return;
  timeOfEvent = Now();
  SetState(GameState::PLAYER_IS_DEAD);
  if (analytics) analytics->IncrementDeaths();
}

void GameManager::AdFinished(GameState previousState) {
  // An ad that ends while the shop's pause menu is over it lands where the
  // menu will go back to.
  auto land = [this](GameState next) {
    if (state == GameState::PAUSE_SCREEN && stateAfterPause) {
      stateAfterPause = next;
    } else {
      SetState(next);
    }
  };
  switch (previousState) {
    case GameState::PLAYER_IS_DEAD:
      land(GameState::GAME_OVER_SCREEN);
      break;
    case GameState::PLAYER_IS_WON:
      land(GameState::WIN_SCREEN);
      break;
    case GameState::CONTINUE_AD_REQUEST:
      onscreenPanel->UpdateWormsCount(REWARDED_VIDEO_WORMS);
      RestartCurrentLevel();
      break;
    default:
      // A rewarded video closed early: nothing changes.
      break;
  }
}

void GameManager::RestartCurrentLevel() {
  restartPanel->SetActive(false);
  player->Activate(false);
  player->Restart();
  StartLevelSetup(currentLevelIndex);
}

void GameManager::SetState(GameState next) {
  if (next != state) runtime().Trace("state: " + GameStateName(state) + " -> " + GameStateName(next));
  state = next;
}

}  // namespace game
