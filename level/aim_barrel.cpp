/*
 * Multiplies a fixed Euler turn onto the right of a look rotation with y up.
 */
#include "level/aim_barrel.h"

namespace game {

engine::Quat AimBarrel(const engine::Vec3& from, const engine::Vec3& to) {
  return engine::LookRotation(to - from, engine::Vec3(0, 1, 0)) * engine::FromEuler(-90.0f, 90.0f, 90.0f);
}

}  // namespace game
