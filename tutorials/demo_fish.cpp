/*
 * Moves a demonstration's fish along a parabola computed once in FlyTo and sampled by Tick until
 * arrival. FlyTo works in world positions, while PutBack restores the local position saved on
 * first activation.
 */
#include "tutorials/demo_fish.h"

#include <cmath>

#include "engine/object.h"
#include "engine/registry.h"
#include "level/decoration.h"

namespace game {

namespace {
// As the game's fish falls (FlyComponent).
const engine::Vec3 kGravity{0, -4.5f, 0};
}  // namespace

void DemoFish::OnFirstActivate() { restPosition = gameObject().LocalPosition(); }

void DemoFish::FlyTo(const engine::Vec3& to) {
  if (auto* copy = gameObject().GetComponent<CopyTargetTransform>()) copy->SetEnabled(false);
  start = gameObject().Position();
  target = to;
  // For a distance of 4 and the default factors this is 0.375 * 2 * 1.6 = 1.2, reached after 0.75
  // on the Now() clock because Tick multiplies by timeFactor too.
  range = timeInFlightFactor * std::sqrt(glm::length(target - start)) * timeFactor;
  // Solves start + v * range + g * range² = target for v; a zero distance would otherwise divide
  // by zero.
  velocity = range > 0 ? (target - start) / range - kGravity * range : engine::Vec3(0, 0, 0);
  startTime = Now();
  isFlying = true;
}

void DemoFish::PutBack() {
  isFlying = false;
  gameObject().SetLocalPosition(restPosition);
  if (auto* copy = gameObject().GetComponent<CopyTargetTransform>()) copy->SetEnabled(true);
}

void DemoFish::Tick() {
  if (!isFlying) return;
  const float tau = (Now() - startTime) * timeFactor;
  if (tau >= range) {
    // A frame rarely falls exactly on arrival, so the end point is set outright.
    gameObject().SetPosition(target);
    isFlying = false;
    return;
  }
  gameObject().SetPosition(start + velocity * tau + kGravity * (tau * tau));
}

void DemoFish::Bind(engine::TypeBuilder<DemoFish>& type) {
  type.Field("timeFactor", &DemoFish::timeFactor)
      .Field("timeInFlightFactor", &DemoFish::timeInFlightFactor);
}

}  // namespace game
