#include "game/pause_request.h"

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/game_manager.h"

namespace game {

namespace {

enum class Pause { DONE, NOT_NOW };

// Pauses if the game may pause now. DONE: the game stands still for the
// player (it paused, or waits for a tap by itself); NOT_NOW: play goes on.
Pause TryPause(engine::Runtime& runtime) {
  engine::Scene& scene = runtime.scene();
  if (GameManager* manager = scene.FindComponent<GameManager>()) {
    if (!manager->Enabled() || !manager->gameObject().ActiveInHierarchy()) return Pause::DONE;
    switch (manager->State()) {
      case GameState::GAMEPLAY:
        // The game's ShowPause refuses flights and a dialog that is up.
        manager->ShowPause();
        return manager->State() == GameState::PAUSE_SCREEN ? Pause::DONE : Pause::NOT_NOW;
      case GameState::PLAYER_IS_DEAD:
      case GameState::PLAYER_IS_WON:
        // Between a win and its panel the HUD is still up, but pausing there
        // would lose the win; the death's delay ends on its restart panel.
        // Either way the panel that follows waits for the player.
        return Pause::NOT_NOW;
      default:
        return Pause::DONE;
    }
  }
  // A scene without the game's manager (a test scene) may still have the HUD.
  engine::GameObject* hud = scene.FindObject("Onscreen Panel");
  engine::GameObject* pause = hud ? hud->Find("Interactive Buttons/Pause") : nullptr;
  engine::Button* button = pause ? pause->GetComponent<engine::Button>() : nullptr;
  if (button && button->Enabled() && button->interactable && pause->ActiveInHierarchy()) button->Click();
  return Pause::DONE;
}

}  // namespace

void RequestPause(engine::Runtime& runtime) { TryPause(runtime); }

void PutAwayPause::Follow(engine::Runtime& runtime) {
  if (!pending_) return;
  if (TryPause(runtime) == Pause::DONE) {
    pending_ = false;
    told_ = false;
    return;
  }
  if (!told_) runtime.Trace("pause: put away while the game may not pause; kept until it may");
  told_ = true;
}

}  // namespace game
