#include "player/player_test_start.h"

#include "engine/input.h"
#include "engine/object.h"
#include "world/interactive_object.h"
#include "player/player.h"

namespace game {

void PlayerTestStart::OnFirstActivate() {
  if (!player || !start) return;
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

}  // namespace game
