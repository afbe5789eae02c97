#pragma once
// Makes the game's component types known to the data loader.
#include "engine/component_registry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
