/*
 * Registers the component types of the physics, animation, UI and render modules in one registry.
 */
#include "engine/engine_components.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterPhysicsComponents(registry);
  RegisterAnimationComponents(registry);
  RegisterUiComponents(registry);
  RegisterRenderComponents(registry);
}

}  // namespace engine
