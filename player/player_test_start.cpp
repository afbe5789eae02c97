/*
 * Seats the fish on a start object and opens its input, then polls a key for the helmet.
 */
#include "player/player_test_start.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "world/interactive_object.h"
#include "player/player.h"

namespace game {

void PlayerTestStart::OnFirstActivate() {
  if (!player || !start) return;
  // Position and current object come before Activate, which starts the preview arcs at the fish
  // and aims them at that object's successors.
  player->gameObject().SetPosition(start->LandingPosition());
  player->currentInteractiveObject = start;
  player->Activate(true);
  player->WakeUp();
  player->processTouchesHere = true;
}

}  // namespace game

namespace game {

void PlayerTestStart::Tick() {
  if (player && !helmetKey.empty() && input().KeyPressed(helmetKey)) player->ActivateHelmet();
}

void PlayerTestStart::Bind(engine::TypeBuilder<PlayerTestStart>& type) {
  type.Field("player", &PlayerTestStart::player)
      .Field("start", &PlayerTestStart::start)
      .Field("helmetKey", &PlayerTestStart::helmetKey);
}

}  // namespace game
