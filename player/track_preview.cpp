// The trajectory preview of FlyComponent: pooled dots flowing along the arcs
// of the possible jumps.
#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/scene.h"
#include "world/interactive_object.h"
#include "player/fly_component.h"

namespace game {

// The pool is made once; whoever asks for a preview first (the fish's own
// first activation, or a level set up earlier in the same frame) makes it.
void FlyComponent::CreateTrackPool() {
  if (poolCreated) return;
  poolCreated = true;
  if (!trackSphere) return;
  for (auto& track : trackPool) {
    for (auto& dot : track) dot = gameObject().scene().Instantiate(*trackSphere);
  }
}

void FlyComponent::UpdatePossibleTracks(const std::vector<InteractiveObject*>& nextObjects, int startIndex,
                                        int length) {
  CreateTrackPool();
  // Only the successors that exist get a track: the pool holds two, and a
  // node may offer fewer than the caller asks for.
  // A negative start (refused in level data) shows nothing rather than reading before the array.
  const int available = startIndex < 0 ? 0 : std::max(0, static_cast<int>(nextObjects.size()) - startIndex);
  length = std::clamp(length, 0, std::min(available, TRACKS_COUNT));
  for (int i = 0; i < length; ++i) {
    if (!nextObjects[static_cast<std::size_t>(startIndex + i)]) {
      length = i;
      break;
    }
  }

  currentTrackAmount = length;
  isPaused = false;
  startPosition = gameObject().Position();
  startRotation = gameObject().Rotation();
  const auto n = static_cast<std::size_t>(length);
  possibleTargetPositions.assign(n, engine::Vec3(0, 0, 0));
  possibleTargetRotations.assign(n, engine::IdentityRotation());
  possibleShootVelocities.assign(n, engine::Vec3(0, 0, 0));
  possibleTimeInFlight.assign(n, 0.0f);
  startTrackTimes.assign(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const InteractiveObject* target = nextObjects[static_cast<std::size_t>(startIndex) + i];
    const engine::Vec3 p = target->LandingPosition();
    possibleTargetPositions[i] = p;
    possibleTargetRotations[i] = target->LandingRotation();
    const float t = timeInFlightFactor * std::sqrt(glm::length(startPosition - p));
    possibleTimeInFlight[i] = t;
    const float te = t * timeFactor;
    // A target at the launch point has no arc: the fish stays and is put on it at landing.
    possibleShootVelocities[i] = te > 0 ? (p - startPosition) / te - gravity * te : engine::Vec3(0, 0, 0);
  }
  Track();
  TrackVisibility(true);
}

void FlyComponent::FollowStart() {
  if (currentTrackAmount <= 0) return;
  startPosition = gameObject().Position();
  for (std::size_t i = 0; i < possibleTargetPositions.size(); ++i) {
    const engine::Vec3 p = possibleTargetPositions[i];
    const float t = timeInFlightFactor * std::sqrt(glm::length(startPosition - p));
    possibleTimeInFlight[i] = t;
    const float te = t * timeFactor;
    possibleShootVelocities[i] = te > 0 ? (p - startPosition) / te - gravity * te : engine::Vec3(0, 0, 0);
  }
  Track();
}

// Dots advance one unit of the flight parameter per second and start over
// every P seconds; each sits one eighth of the arc behind the next.
void FlyComponent::Track() {
  constexpr float kItems = static_cast<float>(ITEMS_IN_TRACK_COUNT);
  for (int d = 0; d < currentTrackAmount; ++d) {
    const auto di = static_cast<std::size_t>(d);
    const float now = Now();
    const float s = startTrackTimes[di];
    const float e = now - s;
    const float p = possibleTimeInFlight[di] * timeFactor;
    if (now - (s + p) > 0) startTrackTimes[di] = now;
    for (int i = 0; i < ITEMS_IN_TRACK_COUNT; ++i) {
      float t = e + ((static_cast<float>(i) - 0.5f * kItems) / kItems) * p;
      if (t < 0) {
        t += p;
      } else if (t > p) {
        t -= p;
      }
      if (engine::GameObject* dot = trackPool[di][static_cast<std::size_t>(i)]) dot->SetPosition(CalculatePossiblePosition(d, t));
    }
  }
}

void FlyComponent::TrackVisibility(bool visible) {
  for (int d = 0; d < currentTrackAmount; ++d) {
    for (engine::GameObject* dot : trackPool[static_cast<std::size_t>(d)]) {
      if (!dot) continue;
      dot->SetPosition(FAR_FAR_AWAY);
      dot->SetActive(visible);
    }
  }
}

engine::Vec3 FlyComponent::CalculatePossiblePosition(int direction, float time) const {
  return startPosition + possibleShootVelocities[static_cast<std::size_t>(direction)] * time + gravity * (time * time);
}

}  // namespace game
