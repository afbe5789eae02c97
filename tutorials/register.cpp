/*
 * Ties the tutorial component types to the engine's component registry, each under a string equal
 * to its class name.
 */
#include "engine/registry.h"
#include "tutorials/animator_action_presenter.h"
#include "tutorials/bazuka_action_presenter.h"
#include "tutorials/cannon_action_presenter.h"
#include "tutorials/demo_fish.h"
#include "tutorials/jumper_bomb_action_presenter.h"
#include "tutorials/jumper_harpoon_action_presenter.h"
#include "tutorials/jumper_tesla_action_presenter.h"
#include "tutorials/mine_action_presenter.h"
#include "tutorials/rotatable_zone_action_presenter.h"
#include "tutorials/tutorial_camera.h"
#include "tutorials/tutorial_for_level.h"
#include "tutorials/tutorials.h"

namespace game {

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
  registry.Bind<Tutorials>("Tutorials");
  registry.Bind<TutorialCamera>("TutorialCamera");
  registry.Bind<TutorialForLevel>("TutorialForLevel");

  // TutorialActionPresenter itself has no line here: its SetTrigger is pure virtual, so no object
  // of that class can be made. TutorialForLevel still finds a presenter through that base type on
  // its own object, so a new concrete presenter needs a line here but no change there.
  registry.Bind<AnimatorActionPresenter>("AnimatorActionPresenter");
  registry.Bind<DemoFish>("DemoFish");
  registry.Bind<CannonActionPresenter>("CannonActionPresenter");
  registry.Bind<JumperBombActionPresenter>("JumperBombActionPresenter");
  registry.Bind<BazukaActionPresenter>("BazukaActionPresenter");
  registry.Bind<RotatableZone1ActionPresenter>("RotatableZone1ActionPresenter");
  registry.Bind<JumperHarpoonActionPresenter>("JumperHarpoonActionPresenter");
  registry.Bind<JumperTeslaActionPresenter>("JumperTeslaActionPresenter");
  registry.Bind<MineActionPresenter>("MineActionPresenter");
}

}  // namespace game
