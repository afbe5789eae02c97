#include "engine/registry.h"

namespace game {

void RegisterGameFlowComponents(engine::ComponentRegistry&) {}

}  // namespace game
