#pragma once
// What every folder's part of the state dump shares: points written as the
// dump writes them. The dump itself is gathered in game/state_dump.h; each
// folder adds its own section (player/, level/, bosses/ state_dump.h).
#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace game {

// [x, y, z] and [x, y], as the dump writes points.
// Adding 0 writes a negative zero as 0.
inline nlohmann::json DumpVec(const engine::Vec3& v) { return {v.x + 0.0f, v.y + 0.0f, v.z + 0.0f}; }
inline nlohmann::json DumpVec(const engine::Vec2& v) { return {v.x + 0.0f, v.y + 0.0f}; }

}  // namespace game
