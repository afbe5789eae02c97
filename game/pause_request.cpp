#include "game/pause_request.h"

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/game_manager.h"

namespace game {

void RequestPause(engine::Runtime& runtime) {
  engine::Scene& scene = runtime.scene();
  if (GameManager* manager = scene.FindComponent<GameManager>()) {
    // Between a win and its panel the HUD is still up, but pausing there
    // would lose the win; the game's ShowPause refuses flights and deaths.
    if (manager->Enabled() && manager->gameObject().ActiveInHierarchy() && manager->State() == GameState::GAMEPLAY)
      manager->ShowPause();
    return;
  }
  // A scene without the game's manager (a test scene) may still have the HUD.
  engine::GameObject* hud = scene.FindObject("Onscreen Panel");
  engine::GameObject* pause = hud ? hud->Find("Interactive Buttons/Pause") : nullptr;
  engine::Button* button = pause ? pause->GetComponent<engine::Button>() : nullptr;
  if (button && button->Enabled() && button->interactable && pause->ActiveInHierarchy()) button->Click();
}

}  // namespace game
