#include "engine/registry.h"

namespace game {

void RegisterLevelComponents(engine::ComponentRegistry&) {}

}  // namespace game
