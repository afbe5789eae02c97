#pragma once
// The state dump's section for the fish: its place, flight, lives, helmet and pose.
#include <nlohmann/json_fwd.hpp>

#include "engine/runtime.h"

namespace game {

void DumpPlayerState(engine::Runtime& runtime, nlohmann::json& out);

}  // namespace game
