#pragma once
// The game's state as JSON, keyed by the game's own field names, for
// --dump-state (headless and in a window), the browser page and tests. The
// same script gives the same bytes on every run: keys are sorted and nothing
// depends on the machine or on real time.
#include <nlohmann/json.hpp>

#include "engine/math.h"
#include "engine/runtime.h"
#include "world/state_dump.h"

namespace game {

nlohmann::json DumpState(engine::Runtime& runtime);

// Sections, one per subsystem; each adds its keys to `out`. The player's,
// the level's and the boss's are declared in their own folders.
void DumpGameFlowState(engine::Runtime& runtime, nlohmann::json& out);
// "objects": what each component tells of itself (Component::DumpState),
// keyed by object path; objects whose components tell nothing are left out.
// A path that two objects share gets "#2", "#3", ... on the later ones, in
// scene order.
void DumpObjectStates(engine::Runtime& runtime, nlohmann::json& out);

}  // namespace game
