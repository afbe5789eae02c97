#pragma once
// Makes the engine's own component types known to the data loader.
#include "engine/component_registry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry);

// One per module; RegisterEngineComponents calls them all.
void RegisterPhysicsComponents(ComponentRegistry& registry);
void RegisterAnimationComponents(ComponentRegistry& registry);
void RegisterUiComponents(ComponentRegistry& registry);
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
