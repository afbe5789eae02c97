/*
 * Adds the game manager's level and price figures to a JSON dump, and the two HUD counters if it
 * has a panel; without a manager the output is left untouched.
 */
#include "game/game_manager.h"
#include "world/game_state.h"
#include "game/state_dump.h"
#include "ui/onscreen_panel.h"

namespace game {

void DumpGameFlowState(engine::Runtime& runtime, nlohmann::json& out) {
  const GameManager* gm = runtime.scene().FindComponent<GameManager>(true);
  if (!gm) return;
  out["state"] = GameStateName(gm->State());
  out["currentLevelIndex"] = gm->currentLevelIndex;
  out["priceForCan"] = gm->PriceForCan();
  out["levelCount"] = gm->LevelCount();
  if (const OnscreenPanel* hud = gm->onscreenPanel) {
    out["wormsCount"] = hud->wormsCount;
    out["pickedCans"] = hud->pickedCans;
  }
}

}  // namespace game
