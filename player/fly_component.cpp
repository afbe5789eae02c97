#include "player/fly_component.h"

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "player/player.h"

namespace game {

void FlyComponent::OnFirstActivate() {
  CreateTrackPool();
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  player = gameObject().GetComponent<Player>();
  startPosition = gameObject().Position();
}

bool FlyComponent::Fly(int nextObjectIndex) {
  if (!HasTrack(nextObjectIndex)) return false;
  const auto i = static_cast<std::size_t>(nextObjectIndex);
  startPosition = gameObject().Position();
  startRotation = gameObject().Rotation();
  targetPosition = possibleTargetPositions[i];
  targetRotation = possibleTargetRotations[i];
  timeInFlight = possibleTimeInFlight[i];
  shootVelocity = possibleShootVelocities[i];
  startShootTime = Now();
  isFlying = true;
  TrackVisibility(false);
  return true;
}

void FlyComponent::Tick() {
  if (isPaused) return;
  if (!isFlying) {
    Track();
    return;
  }
  const float tau = (Now() - startShootTime) * timeFactor;
  gameObject().SetPosition(CalculatePosition(tau));
  gameObject().SetRotation(CalculateRotation(tau));
  if (tau > timeInFlight * timeFactor) Land();
}

// The last computed frame overshoots a little; the fish ends exactly on the target.
void FlyComponent::Land() {
  isFlying = false;
  gameObject().SetPosition(targetPosition);
  gameObject().SetRotation(targetRotation);
  startPosition = targetPosition;
  startRotation = targetRotation;
  if (player) player->SuccessLanding();
}

engine::Vec3 FlyComponent::CalculatePosition(float time) const {
  return startPosition + shootVelocity * time + gravity * (time * time);
}

// Two full turns plus the way to the landing tilt: the z angle grows on
// flights to the left (and straight up or down) and falls on flights to the
// right, where the whole start triple is mirrored from the first frame on.
engine::Quat FlyComponent::CalculateRotation(float time) const {
  const engine::Vec3 start = engine::ToEuler(startRotation);
  const float tz = engine::ToEuler(targetRotation).z;
  const float s = shootVelocity.x > 0 ? -1.0f : 1.0f;
  const float range = timeInFlight * timeFactor;
  const float u = range > 0 ? engine::Clamp01(time / range) : 1.0f;
  const float z = start.z + (720.0f + s * tz - start.z) * u;
  return engine::FromEuler(s * start.x, s * start.y, s * z);
}

void FlyComponent::Bind(engine::TypeBuilder<FlyComponent>& type) {
  type.Field("velocityFactor", &FlyComponent::velocityFactor)
      .Field("timeFactor", &FlyComponent::timeFactor)
      .Field("delayBetweenTrackItems", &FlyComponent::delayBetweenTrackItems)
      .Field("timeInFlightFactor", &FlyComponent::timeInFlightFactor)
      .Field("trackSphere", &FlyComponent::trackSphere)
      .Check([](const FlyComponent& fly, engine::BuildContext& ctx) {
        // A flight must take time: with a zero factor it never lands or has no launch velocity.
        if (!(fly.timeFactor > 0)) ctx.Fail("timeFactor must be above 0");
        if (!(fly.timeInFlightFactor > 0)) ctx.Fail("timeInFlightFactor must be above 0");
      });
}

}  // namespace game
