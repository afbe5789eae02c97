#include "bosses/between_player_and_boss.h"

#include "engine/object.h"

namespace game {

void BetweenPlayerAndBoss::PhysicsTick() {
  if (!player || !boss) return;
  gameObject().SetPosition((player->Position() + boss->Position()) * 0.5f);
}

}  // namespace game
