#include "level/killer.h"

#include "engine/physics.h"
#include "world/const.h"
#include "world/trace.h"
#include "player/player.h"

namespace game {

void Killer::OnTriggerEnter(const engine::Contact& contact) {
  if (contact.OtherTag() != Const::PLAYER_TAG) return;
  TraceEvent(runtime(), "Player.hurtDelegate");
  Player::hurtDelegate.Raise();
}

}  // namespace game
