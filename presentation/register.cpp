#include "engine/particles.h"
#include "engine/registry.h"
#include "presentation/grow_in.h"
#include "presentation/panel_entrance.h"
#include "presentation/play_effects.h"
#include "presentation/win_tally.h"

namespace game {

void RegisterPresentationComponents(engine::ComponentRegistry& registry) {
  registry.Add<PanelEntrance>("PanelEntrance");
  registry.Add<WinTally>("WinTally");
  registry.Add<GrowIn>("GrowIn").Field("duration", &GrowIn::duration).Field("from", &GrowIn::from);
  registry.Add<PlayEffects>("PlayEffects")
      .Child("deathBurst", &PlayEffects::deathBurst, "Death Burst")
      .Child("winBubbles", &PlayEffects::winBubbles, "Win Bubbles")
      .Child("landingPuff", &PlayEffects::landingPuff, "Landing Puff");
}

}  // namespace game
