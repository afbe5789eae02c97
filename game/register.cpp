#include "bosses/boss.h"
#include "engine/registry.h"
#include "game/game_manager.h"
#include "game/loading_controller.h"
#include "world/interactive_object.h"
#include "world/player_start.h"

namespace game {

namespace {

// PlayerStart lives in world/, below the bosses, yet its 'boss' names a Boss:
// only a folder above bosses/ can read that field, so its list stays here.
void BindPlayerStart(engine::TypeBuilder<PlayerStart> type) {
  type.Field("startInteractiveObject", &PlayerStart::startInteractiveObject)
      .Field("priceForCan", &PlayerStart::priceForCan)
      .Field("skyboxMaterial", &PlayerStart::skyboxMaterial)
      .Field("directLightIntensity", &PlayerStart::directLightIntensity)
      .Field("playerLightIntensity", &PlayerStart::playerLightIntensity)
      .Field("isBossLevel", &PlayerStart::isBossLevel)
      .Field("boss", &PlayerStart::boss)
      .Check([](const PlayerStart& start, engine::BuildContext& ctx) {
        if (!start.startInteractiveObject) ctx.Fail("a level needs a 'startInteractiveObject'");
        if (start.priceForCan < 0) ctx.Fail("'priceForCan' may not be negative");
        if (start.isBossLevel && !start.boss) ctx.Fail("a boss level needs its 'boss'");
      });
}

}  // namespace

void RegisterGameFlowComponents(engine::ComponentRegistry& registry) {
  registry.Bind<LoadingController>("LoadingController");
  registry.Bind<LoadingLocalization>("LoadingLocalization");
  registry.Bind<GameManager>("GameManager");

  BindPlayerStart(registry.Add<PlayerStart>("PlayerStart"));
}

}  // namespace game
