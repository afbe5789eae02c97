#pragma once
// The state dump's section for the level's objects: the fish's object, the cans, the charges.
#include <nlohmann/json_fwd.hpp>

#include "engine/runtime.h"

namespace game {

void DumpLevelState(engine::Runtime& runtime, nlohmann::json& out);

}  // namespace game
