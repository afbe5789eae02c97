/*
 * Passes a tap on to the tesla post after the base jumper has reacted; the other phases reach the
 * base class alone.
 */
#include "bosses/jumper_tesla_controller.h"

#include "bosses/boss_data_check.h"
#include "bosses/grass_player_weapon.h"
#include "engine/animator.h"
#include "engine/registry.h"

namespace game {

void JumperTeslaController::Act(Phase phase) {
  JumperController::Act(phase);
  if (phase == Phase::TAP) tesla->Switch();
}

void JumperTeslaController::Bind(engine::TypeBuilder<JumperTeslaController>& type) {
  type.Field("animator", &JumperTeslaController::animator)
      .Field("tesla", &JumperTeslaController::tesla)
      .Check([](const JumperTeslaController& jumper, engine::BuildContext& ctx) {
        // Act calls through tesla with no null test, so the level data has to name one.
        RequireSetInLevel(jumper.tesla, jumper.gameObject(), "tesla", ctx);
      });
}

}  // namespace game
