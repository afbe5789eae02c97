#pragma once
// The one component that runs the game: the state of play, the reactions to
// the fish's death and win, the ad controller and the worm cans, the panels,
// the time scale, the setup of every level, the stored progress, the worm
// shop and the mute switch.
//
//   game_manager.cpp       creation, first activation, destruction
//   game_manager_flow.cpp  the state machine: per-frame step and transitions
//   level_setup.cpp        level setup routine and the stored progress
//   shop.cpp               worm income and spending, button wiring, mute
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "world/const.h"
#include "world/game_flow.h"
#include "world/game_state.h"
#include "ui/dialog_result_reciever.h"

namespace engine {
class Button;
class GameObject;
class Light;
class Template;
class Text;
class VirtualCamera;
}  // namespace engine

namespace game {

class AdsController;
class AnalyticsHelper;
class Dialog;
class MuteButton;
class OnscreenPanel;
class PausePanel;
class Player;
class RestartPanel;
class Tutorials;
class WinPanel;

class GameManager : public GameFlow, public IDialogResultReciever {
 public:
  using GameState = game::GameState;

  // Wait between a death or a win and the panel that follows it.
  static constexpr float DELAY_AFTER_EVENT = 1.5f;
  // How long the loading cover stays over a freshly set up level.
  static constexpr float LOADING_COVER_SECONDS = 0.3f;
  static constexpr int HELMET_PRICE = 1400;
  static constexpr int TWO_LIVES_PRICE = 1200;
  static constexpr int SKIP_LEVEL_PRICE = 1500;
  static constexpr int REWARDED_VIDEO_WORMS = 100;

  // Raised by a worm can when the fish picks it up.
  // Editor fields.
  std::vector<const engine::Template*> levels;
  Tutorials* tutorials = nullptr;
  Player* player = nullptr;
  AdsController* adsController = nullptr;
  engine::VirtualCamera* virtualCamera = nullptr;
  engine::Light* directLight = nullptr;
  engine::Light* playerLight = nullptr;
  PausePanel* pausePanel = nullptr;
  OnscreenPanel* onscreenPanel = nullptr;
  RestartPanel* restartPanel = nullptr;
  WinPanel* winPanel = nullptr;
  engine::GameObject* loadingPanel = nullptr;
  engine::Text* levelNumberText = nullptr;
  Dialog* dialog = nullptr;
  engine::Button* dynamicHelmetButton = nullptr;
  engine::Button* dynamicWatchAdButton = nullptr;
  engine::Button* dynamicTwoLivesButton = nullptr;
  engine::Button* dynamicSkipLevelButton = nullptr;
  engine::Button* loadLevelButton = nullptr;
  engine::Button* shopHelmetButton = nullptr;
  engine::Button* shopWatchAdButton = nullptr;
  engine::Button* shopTwoLivesButton = nullptr;
  engine::Button* shopSkipLevelButton = nullptr;
  engine::Button* restartSkipLevelButton = nullptr;
  bool testLevelMode = false;
  int currentLevelIndex = 0;

  // --- Lifecycle (game_manager.cpp) ---------------------------------------
  void OnCreate() override;
  void OnFirstActivate() override;
  void OnDestroy() override;

  // --- State machine (game_manager_flow.cpp) --------------------------------
  void Tick() override;
  void ProcessTouch();
  void ShowGameplay();
  void ShowTutorial();
  void ShowPause();
  void PlayerWon();
  void PlayerIsDead(InteractiveObjectType type);
  void AdFinished(GameState previousState);
  void RestartCurrentLevel();

  // --- Level setup and progress (level_setup.cpp) --------------------------
  engine::Routine LoadSceneAsync(int levelNumber);
  void SetupPlayerForCurrentLevel();
  void StoreMaxLevel();
  // Keeps the most cans taken on the level just won (and so marks it won).
  void StoreLevelCans();
  void LoadRandomLevel();
  void LoadLevelFromUI(int index) override;

  // --- Worms, shop and buttons (shop.cpp) ----------------------------------
  void CollectWorm();
  void ShopBuyHelmet();
  void ShopTwoLives();
  void ShopSkipLevel();
  void YesResult() override;
  void NoResult() override;
  void MuteButtonPressed();
  void SetupUIEvents();

  // Read-outs for the state dump and tests.
  GameState State() const override { return state; }
  int PriceForCan() const { return priceForCan; }
  bool IsMuted() const { return isMuted; }
  engine::GameObject* CurrentLevelObject() const { return currentLevelObject; }
  int LevelCount() const override { return static_cast<int>(levels.size()); }
  // Whether the level at `index` is a boss fight, read from its data.
  bool IsBossLevel(int index) const override;
  static void Bind(engine::TypeBuilder<GameManager>& type);

 private:
  // Starts the level setup, replacing a setup whose cover is still up.
  void StartLevelSetup(int levelNumber);
  // Takes the loading cover down before its time (a menu opens over it).
  void EndLoadingCover();
  // Pulls currentLevelIndex back into the levels that exist (and says so).
  void KeepLevelIndexInRange();
  // A level index read from the store, within the levels that exist (a value
  // outside, from a damaged or edited save, is logged and clamped).
  int StoredLevel(const char* key);
  // The pause menu, from the pause button, Escape or the shop's yes.
  void OpenPause();
  // Closing the pause menu: play, or back to where the game was paused.
  void ClosePause();
  int WormBalance() const;
  // The dialog's "not enough worms, get more?".
  void AskForMoreWorms();
  // Every change of state goes through here, so --trace can report it.
  void SetState(GameState next);

  MuteButton* muteButton = nullptr;
  int priceForCan = 0;
  float timeOfEvent = 0;
  bool isMuted = false;
  AnalyticsHelper* analytics = nullptr;
  engine::GameObject* currentLevelObject = nullptr;
  GameState state = GameState::PAUSE_SCREEN;
  // The shop opened by the dialog's yes outside play (over an end panel, in a
  // death's delay): the state closing the menu goes back to.
  std::optional<GameState> stateAfterPause;

  engine::Subscription deathSubscription = 0;
  engine::Subscription winSubscription = 0;
  engine::Subscription adFinishedSubscription = 0;
  engine::Subscription collectWormSubscription = 0;
  engine::RoutineId levelSetupRoutine = 0;
};

}  // namespace game
