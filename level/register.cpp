/*
 * Enters the level's component classes in the engine's registry, each under a fixed name. Classes
 * with a static Bind function, such as RotatableZone and Switcher, go in through Bind, which lets
 * them describe their fields and checks; Killer and WormCan declare none and go in through Add.
 */
#include "engine/registry.h"
#include "level/cannon_controller.h"
#include "level/chargable.h"
#include "level/decoration.h"
#include "level/explosives.h"
#include "level/finish_effect.h"
#include "level/jumper_controller.h"
#include "level/jumper_gadgets.h"
#include "level/killer.h"
#include "level/rotatable_zone.h"
#include "level/worm_can.h"

namespace game {

// The names are plain strings, separate from the C++ identifiers, so renaming a class leaves its
// registered name as it was.
void RegisterLevelComponents(engine::ComponentRegistry& registry) {
  registry.Bind<RotatableZone>("RotatableZone");
  registry.Bind<JumperController>("JumperController");
  // A gadget jumper is registered under its own name although it derives from JumperController,
  // because it is a type of its own with its own Bind.
  registry.Bind<JumperBombController>("JumperBombController");
  registry.Bind<JumperBazukaController>("JumperBazukaController");
  registry.Bind<JumperExplodeButtonController>("JumperExplodeButtonController");
  registry.Bind<JumperSwitcherController>("JumperSwitcherController");
  registry.Bind<CannonController>("CannonController");
  registry.Bind<Chargable>("Chargable");
  registry.Add<FinishEffect>("FinishEffect");
  registry.Add<Killer>("Killer");
  registry.Bind<Bomb>("Bomb");
  registry.Bind<HouseWithCat>("HouseWithCat");
  registry.Add<ExplodeButton>("ExplodeButton");
  registry.Bind<LightSwitcher>("LightSwitcher");
  registry.Bind<MaterialReplacer>("MaterialReplacer");
  registry.Bind<RandomInitialRotation>("RandomInitialRotation");
  registry.Bind<SoundOnAnimationEvent>("SoundOnAnimationEvent");
  registry.Bind<Rotator>("Rotator");
  registry.Bind<CopyTargetTransform>("CopyTargetTransform");
  registry.Bind<Switcher>("Switcher");
  registry.Add<WormCan>("WormCan");
}

}  // namespace game
