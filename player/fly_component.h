#pragma once
// The fish's flight: a kinematic parabola from the launch point onto the
// landing point of the chosen object, with two full turns on the way, and
// the dotted preview of every possible jump. A flight replays the launch
// that its preview computed, so the preview and the jump never differ.
//
// Flight model, with S the launch point, P the landing point:
//   T  = timeInFlightFactor * sqrt(|P - S|)        seconds
//   te = T * timeFactor                             the flight parameter at landing
//   v  = (P - S) / te - gravity * te
//   position(tau) = S + v * tau + gravity * tau^2   (no factor 1/2: gravity is tuned for it)
// with tau = seconds since launch * timeFactor.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Template;
}  // namespace engine

namespace game {

class InteractiveObject;
class Player;

class FlyComponent : public engine::Component {
 public:
  static constexpr int TRACKS_COUNT = 2;
  static constexpr int ITEMS_IN_TRACK_COUNT = 8;
  static inline const engine::Vec3 FAR_FAR_AWAY{-200, -200, 0};

  // Editor fields.
  float velocityFactor = 1.0f;  // kept for the editor; the flight does not read it
  float timeFactor = 1.0f;
  float delayBetweenTrackItems = 0.0f;  // kept for the editor; the preview does not read it
  float timeInFlightFactor = 0.5f;
  const engine::Template* trackSphere = nullptr;

  // --- Flight --------------------------------------------------------------
  // Starts the flight along preview track `nextObjectIndex`; false (and no
  // flight) when the last preview has no such track.
  bool Fly(int nextObjectIndex);
  bool HasTrack(int index) const { return index >= 0 && index < currentTrackAmount; }
  void Pause() { isPaused = true; }
  bool IsPaused() const { return isPaused; }
  bool IsFlying() const { return isFlying; }
  engine::Vec3 CalculatePosition(float time) const;
  engine::Quat CalculateRotation(float time) const;
  float TimeInFlight() const { return timeInFlight; }
  const engine::Vec3& ShootVelocity() const { return shootVelocity; }

  // --- Preview ---------------------------------------------------------------
  // Shows `length` tracks, track i aiming at nextObjects[startIndex + i]. A
  // length reaching past the array (or an empty slot) shows only the tracks
  // that exist.
  void UpdatePossibleTracks(const std::vector<InteractiveObject*>& nextObjects, int startIndex, int length);
  // The fish was carried off the point its tracks start from (a moving
  // support): the same tracks start again where it now is, to the same
  // targets, and the dots keep their places in their cycles.
  void FollowStart();
  // Where the tracks start (at rest; in flight, where the flight began).
  const engine::Vec3& TracksStart() const { return startPosition; }
  void Track();
  void TrackVisibility(bool visible);
  void HideTracks() { TrackVisibility(false); }
  engine::Vec3 CalculatePossiblePosition(int direction, float time) const;
  void CreateTrackPool();

  int CurrentTrackAmount() const { return currentTrackAmount; }
  engine::GameObject* Dot(int track, int item) const { return trackPool[track][item]; }
  float PossibleTimeInFlight(int track) const { return possibleTimeInFlight[static_cast<std::size_t>(track)]; }

  void OnFirstActivate() override;
  void Tick() override;
  static void Bind(engine::TypeBuilder<FlyComponent>& type);

 private:
  void Land();

  std::array<std::array<engine::GameObject*, ITEMS_IN_TRACK_COUNT>, TRACKS_COUNT> trackPool{};
  bool poolCreated = false;
  engine::Rigidbody2D* rb = nullptr;
  Player* player = nullptr;
  engine::Vec3 startPosition{0, 0, 0};
  engine::Quat startRotation = engine::IdentityRotation();
  engine::Vec3 targetPosition{0, 0, 0};
  engine::Quat targetRotation = engine::IdentityRotation();
  std::vector<engine::Vec3> possibleTargetPositions;
  std::vector<engine::Quat> possibleTargetRotations;
  std::vector<float> possibleTimeInFlight;
  std::vector<float> startTrackTimes;
  int currentTrackAmount = 0;
  engine::Vec3 shootVelocity{0, 0, 0};
  std::vector<engine::Vec3> possibleShootVelocities = std::vector<engine::Vec3>(TRACKS_COUNT, engine::Vec3(0, 0, 0));
  const engine::Vec3 gravity{0, -4.5f, 0};
  float startShootTime = 0;
  float timeInFlight = 0;
  bool isFlying = false;
  bool isPaused = false;
};

}  // namespace game
