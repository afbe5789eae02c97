#include "bosses/tesla_for_jumper.h"

#include "bosses/grass_player_weapon.h"

namespace game {

void TeslaForJumper::Act(Phase phase) {
  if (phase == Phase::TAP) tesla->Switch();
}

}  // namespace game
