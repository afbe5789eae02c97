#include "engine/registry.h"

namespace game {

void RegisterGameUiComponents(engine::ComponentRegistry&) {}

}  // namespace game
