#include "game/state_dump.h"

namespace game {

void DumpPlayerState(engine::Runtime&, nlohmann::json&) {}

}  // namespace game
