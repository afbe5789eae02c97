/*
 * Fills one registry with the engine's component types and then the game's, calling one function
 * per subsystem in a fixed order.
 */
#include "session/components.h"

#include "engine/engine_components.h"

namespace game {

// Each subsystem registers its own components.
void RegisterWorldComponents(engine::ComponentRegistry& registry);
// These are matched to their definitions only at link time, so a changed name or parameter type
// must be repeated here.
void RegisterPlayerComponents(engine::ComponentRegistry& registry);
void RegisterLevelComponents(engine::ComponentRegistry& registry);
void RegisterBossComponents(engine::ComponentRegistry& registry);
void RegisterGameFlowComponents(engine::ComponentRegistry& registry);
void RegisterGameUiComponents(engine::ComponentRegistry& registry);
void RegisterTutorialComponents(engine::ComponentRegistry& registry);
void RegisterAdsComponents(engine::ComponentRegistry& registry);
void RegisterPresentationComponents(engine::ComponentRegistry& registry);

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  engine::RegisterEngineComponents(registry);
  RegisterWorldComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterLevelComponents(registry);
  RegisterBossComponents(registry);
  RegisterGameFlowComponents(registry);
  RegisterGameUiComponents(registry);
  RegisterTutorialComponents(registry);
  RegisterAdsComponents(registry);
  // A new subsystem needs a call here besides its declaration; without it the program still
  // builds, but those components stay unregistered.
  RegisterPresentationComponents(registry);
}

}  // namespace game
