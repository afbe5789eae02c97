#pragma once
// The state dump's section for the boss of a boss level: its state, health and projectiles.
#include <nlohmann/json_fwd.hpp>

#include "engine/runtime.h"

namespace game {

void DumpBossState(engine::Runtime& runtime, nlohmann::json& out);

}  // namespace game
