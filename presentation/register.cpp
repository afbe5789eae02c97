/*
 * Enters the presentation components in the registry by name, PlayEffects through Bind, as its own
 * static Bind lists the children it needs.
 */
#include "engine/registry.h"
#include "presentation/grow_in.h"
#include "presentation/panel_entrance.h"
#include "presentation/play_effects.h"
#include "presentation/win_tally.h"

namespace game {

void RegisterPresentationComponents(engine::ComponentRegistry& registry) {
  registry.Add<PanelEntrance>("PanelEntrance");
  registry.Add<WinTally>("WinTally");
  registry.Bind<GrowIn>("GrowIn");
  registry.Bind<PlayEffects>("PlayEffects");
}

}  // namespace game
