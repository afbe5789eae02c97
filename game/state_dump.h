#pragma once
// The game's state as JSON, keyed by the game's own field names, for the
// headless runner's --dump-state and for tests.
#include <nlohmann/json.hpp>

#include "engine/runtime.h"

namespace game {

nlohmann::json DumpState(engine::Runtime& runtime);

// Sections, one per subsystem; each adds its keys to `out`.
void DumpPlayerState(engine::Runtime& runtime, nlohmann::json& out);
void DumpGameFlowState(engine::Runtime& runtime, nlohmann::json& out);
void DumpBossState(engine::Runtime& runtime, nlohmann::json& out);
void DumpLevelState(engine::Runtime& runtime, nlohmann::json& out);

}  // namespace game
