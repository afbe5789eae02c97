#include "game/state_dump.h"

namespace game {

void DumpGameFlowState(engine::Runtime&, nlohmann::json&) {}

}  // namespace game
