#include "player/state_dump.h"

// The fish's part of --dump-state: where it is and how it is turned, its
// lifes, its node, and the pose its model's animation controller plays.
#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/object.h"

#include "world/state_dump.h"
#include "player/fish_animator.h"
#include "world/interactive_object.h"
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
      // Euler degrees about z, then x, then y, each in [0, 360).
      {"rotation", DumpVec(engine::ToEuler(player->gameObject().Rotation()))},
  };
  const FishAnimator* fish = player->GetFishAnimator();
  const engine::Animator* model = fish ? fish->gameObject().GetComponent<engine::Animator>() : nullptr;
  if (model && model->controller) {
    // Only parameters the controller has: asking for another would log.
    nlohmann::json pose = {{"state", model->CurrentStateName()}};
    if (model->controller->FindParameter(FishAnimator::ANIMATION_NUMBER_PARAM) >= 0)
      pose["animationNumber"] = model->GetInteger(FishAnimator::ANIMATION_NUMBER_PARAM);
    if (model->controller->FindParameter(FishAnimator::HORIZONTAL_PARAM) >= 0)
      pose["horizontal"] = model->GetBool(FishAnimator::HORIZONTAL_PARAM);
    out["player"]["pose"] = pose;
  }
}

}  // namespace game
