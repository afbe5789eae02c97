#pragma once
// Turning a barrel (the bazooka's, the harpoon's) onto its target.
#include "engine/math.h"

namespace game {

// The barrel models are drawn along an axis that this turn brings onto the
// look direction.
engine::Quat AimBarrel(const engine::Vec3& from, const engine::Vec3& to);

}  // namespace game
