/*
 * Registers the four level objects used against the bosses, with their fields and checks written
 * out in place. Each Add call names a component, the chained Field calls tie data names to
 * members, and the Check at the end tests a built object and reports through the build context.
 */
#include "bosses/boss.h"
#include "bosses/boss_data_check.h"
#include "bosses/grass_player_weapon.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/build_context.h"
#include "engine/collider.h"
#include "engine/registry.h"
#include "bosses/harpoon_arrow.h"
#include "bosses/jumper_harpoon_controller.h"
#include "bosses/jumper_tesla_controller.h"
#include "bosses/tesla_for_jumper.h"

namespace game {

// The level objects with which the fish fights the bosses.
void RegisterBossJumperComponents(engine::ComponentRegistry& registry) {
  registry.Add<JumperHarpoonController>("JumperHarpoonController")
      .Field("animator", &JumperHarpoonController::animator)
      .Field("rechargeTime", &JumperHarpoonController::rechargeTime)
      .Field("barrelRotatable", &JumperHarpoonController::barrelRotatable)
      .Field("shootSound", &JumperHarpoonController::shootSound)
      .Field("arrow", &JumperHarpoonController::arrow)
      .Field("target", &JumperHarpoonController::target)
      .Check([](const JumperHarpoonController& harpoon, engine::BuildContext& ctx) {
        // These three are used at run time without a null test, so they are required. The shoot
        // sound is tested before it is played, and may be left out.
        RequireSet(harpoon.barrelRotatable, "barrelRotatable", ctx);
        RequireSet(harpoon.arrow, "arrow", ctx);
        RequireSet(harpoon.target, "target", ctx);
      });
  registry.Add<HarpoonArrow>("HarpoonArrow")
      .Field("velocity", &HarpoonArrow::velocity)
      .Child("avatar", &HarpoonArrow::avatar, HarpoonArrow::AVATAR)
      .Check([](const HarpoonArrow& arrow, engine::BuildContext& ctx) {
        RequireOwn<engine::Collider2D>(arrow.gameObject(), "the boss counts the hits it takes", ctx);
        // The comparison uses the constant but the message spells the tag out, so a change of
        // Boss::BULLET_TAG needs a change of this text too.
        if (arrow.gameObject().Tag() != Boss::BULLET_TAG) ctx.Fail("the arrow's object must carry the tag \"Bullet\"");
      });
  registry.Add<JumperTeslaController>("JumperTeslaController")
      .Field("animator", &JumperTeslaController::animator)
      .Field("tesla", &JumperTeslaController::tesla)
      .Check([](const JumperTeslaController& jumper, engine::BuildContext& ctx) {
        RequireSetInLevel(jumper.tesla, jumper.gameObject(), "tesla", ctx);
      });
  // This one is a plain component with a reaction script, not a jumper, so it has no animator
  // field to fill.
  registry.Add<TeslaForJumper>("TeslaForJumper")
      .Field("tesla", &TeslaForJumper::tesla)
      .Check([](const TeslaForJumper& node, engine::BuildContext& ctx) {
        RequireSetInLevel(node.tesla, node.gameObject(), "tesla", ctx);
      });
}

}  // namespace game
