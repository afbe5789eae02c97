#include "engine/registry.h"

namespace game {

void RegisterUiComponents(engine::ComponentRegistry&) {}

}  // namespace game
