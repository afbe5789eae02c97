#pragma once
// The user interface's part of the state dump: which panels are up, the worm
// balance and cans of the HUD, and the ad controller's counters.
#include <nlohmann/json_fwd.hpp>

#include "engine/runtime.h"

namespace game {

void DumpUiState(engine::Runtime& runtime, nlohmann::json& out);

}  // namespace game
