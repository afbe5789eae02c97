/*
 * Registers the boss fight components under the names given here. Types with a static Bind
 * function go through registry.Bind, and that function lists their editor fields and data checks.
 * The types passed to registry.Add here get a name and no fields. A new component needs its own
 * line in this function, and its header among the includes.
 */
#include "bosses/between_player_and_boss.h"
#include "bosses/electric_eel_boss.h"
#include "bosses/grass_boss.h"
#include "bosses/grass_player_weapon.h"
#include "bosses/harpoon_arrow.h"
#include "bosses/hedgehog_fish_boss.h"
#include "bosses/jumper_harpoon_controller.h"
#include "bosses/jumper_tesla_controller.h"
#include "bosses/owl_boss.h"
#include "bosses/tesla_for_jumper.h"
#include "engine/registry.h"

namespace game {

void RegisterBossComponents(engine::ComponentRegistry& registry) {
  // The level objects with which the fish fights the bosses.
  registry.Bind<JumperHarpoonController>("JumperHarpoonController");
  registry.Bind<HarpoonArrow>("HarpoonArrow");
  registry.Bind<JumperTeslaController>("JumperTeslaController");
  registry.Bind<TeslaForJumper>("TeslaForJumper");

  // The bosses and their parts.
  registry.Bind<BetweenPlayerAndBoss>("BetweenPlayerAndBoss");

  registry.Bind<ElectricEelBoss>("ElectricEelBoss");
  registry.Bind<Bolt>("Bolt");

  registry.Bind<HedgehogFishBoss>("HedgehogFishBoss");
  registry.Bind<Spike>("Spike");

  registry.Bind<OwlBoss>("OwlBoss");
  registry.Bind<OwlFeather>("OwlFeather");
  // This class declares no editor fields and no Bind function of its own, so Add with the name is
  // enough; it finds its audio source in OnCreate.
  registry.Add<OwlAnimationEventReceiver>("OwlAnimationEventReceiver");

  registry.Bind<GrassBoss>("GrassBoss");
  registry.Bind<GrassStem>("GrassStem");
  registry.Bind<SeedKiller>("SeedKiller");
  registry.Bind<GrassWeaponBottom>("GrassWeaponBottom");
  registry.Bind<GrassWeaponBottomAppearence>("GrassWeaponBottomAppearence");
  registry.Bind<GrassWeaponBottomStem>("GrassWeaponBottomStem");
  registry.Bind<StemAnimationEventReceiver>("StemAnimationEventReceiver");

  registry.Bind<GrassPlayerWeapon>("GrassPlayerWeapon");
  registry.Bind<GrassTesla>("GrassTesla");
  // Nothing is chained to this call, so no field or check is set up here for the bolt.
  registry.Add<TeslaBolt>("TeslaBolt");
  registry.Bind<TeslaAnimationEventReceiver>("TeslaAnimationEventReceiver");
}

}  // namespace game
