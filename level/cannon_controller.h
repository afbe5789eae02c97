#pragma once
// The cannon's reaction: taps and swipes turn the barrel by animation
// triggers, a hold charges the lamps, the release fires. Which successor the
// fish flies to is the node's business; the barrel follows the same rule so
// that barrel and target stay together.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "world/reaction_script.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class ParticleEffect;
}  // namespace engine

namespace game {

class CameraShakeTransmitter;
class Chargable;

class CannonController : public engine::Component, public IReactionScript {
 public:
  // Equal to the cannon node's successor slots.
  enum class CannonDirection : std::int32_t { LEFT = 0, UP = 1, RIGHT = 2 };

  engine::GameObject* cannonRotatable = nullptr;
  engine::ParticleEffect* shootEffect = nullptr;
  engine::AudioSource* shootSound = nullptr;
  // Taken from the barrel at first activation.
  engine::Animator* animator = nullptr;

  void Act(Phase phase) override;
  bool IsSelfActionInProgress() override;
  void Tap();
  void HoldUp();

  CannonDirection Direction() const { return direction; }

  void OnFirstActivate() override;
  void Tick() override;
  static void Bind(engine::TypeBuilder<CannonController>& type);

 private:
  // Triggers wait for the next tick; of several requests only the last is set.
  void RequestTrigger(const char* name);

  Chargable* chargable = nullptr;
  CameraShakeTransmitter* shakeTransmitter = nullptr;
  bool shouldTrigger = false;
  std::string trigger;
  CannonDirection direction = CannonDirection::LEFT;
};

}  // namespace game
