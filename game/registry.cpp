/*
 * Offers a registration entry point that adds nothing to the registry.
 */
#include "game/registry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry&) {}

}  // namespace game
