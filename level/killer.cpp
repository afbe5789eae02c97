/*
 * Raises the player's hurt delegate when something with the player's tag enters the trigger.
 */
#include "level/killer.h"

#include "engine/physics.h"
#include "world/const.h"
#include "player/player.h"

namespace game {

void Killer::OnTriggerEnter(const engine::Contact& contact) {
  if (contact.OtherTag() != Const::PLAYER_TAG) return;
  Player::hurtDelegate.Raise(runtime());
}

}  // namespace game
