#include "engine/registry.h"

namespace game {

void RegisterTutorialComponents(engine::ComponentRegistry&) {}

}  // namespace game
