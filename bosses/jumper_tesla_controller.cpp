#include "bosses/jumper_tesla_controller.h"

#include "bosses/grass_player_weapon.h"

namespace game {

void JumperTeslaController::Act(Phase phase) {
  JumperController::Act(phase);
  if (phase == Phase::TAP) tesla->Switch();
}

}  // namespace game
