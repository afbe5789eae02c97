/*
 * Switches the tesla post when its node is tapped and ignores the other phases; the data check
 * asks for the post because Act uses it untested.
 */
#include "bosses/tesla_for_jumper.h"

#include "bosses/boss_data_check.h"
#include "bosses/grass_player_weapon.h"
#include "engine/registry.h"

namespace game {

void TeslaForJumper::Act(Phase phase) {
  if (phase == Phase::TAP) tesla->Switch();
}

void TeslaForJumper::Bind(engine::TypeBuilder<TeslaForJumper>& type) {
  type.Field("tesla", &TeslaForJumper::tesla)
      .Check([](const TeslaForJumper& node, engine::BuildContext& ctx) {
        RequireSetInLevel(node.tesla, node.gameObject(), "tesla", ctx);
      });
}

}  // namespace game
