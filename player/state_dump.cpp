#include "engine/object.h"
#include "game/state_dump.h"
#include "level/interactive_object.h"
#include "player/fly_component.h"
#include "player/helmet.h"
#include "player/player.h"

namespace game {

void DumpPlayerState(engine::Runtime& runtime, nlohmann::json& out) {
  const Player* player = runtime.scene().FindComponent<Player>(true);
  if (!player) return;
  const engine::Vec3 p = player->gameObject().Position();
  const InteractiveObject* current = player->currentInteractiveObject;
  out["player"] = {
      {"position", {p.x, p.y, p.z}},
      {"lifes", player->Lifes()},
      {"isAlive", player->IsAlive()},
      {"isBossMode", player->IsBossMode()},
      {"helmetActive", player->helmet && player->helmet->IsActive()},
      {"current", current ? nlohmann::json(current->gameObject().Name()) : nlohmann::json(nullptr)},
      {"isFlying", player->IsFlying()},
  };
}

}  // namespace game
