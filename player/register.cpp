#include "engine/registry.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry&) {}

}  // namespace game
