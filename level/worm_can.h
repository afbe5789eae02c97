#pragma once
// A worm can: the fish picks it up by touching it. It counts once towards the
// level's worm reward, then hides; its effect and sound sit on a sibling
// named "effect" so that they play on after the can is gone.
#include "engine/component.h"

namespace engine {
class AudioSource;
class ParticleEffect;
struct Contact;
}  // namespace engine

namespace game {

class WormCan : public engine::Component {
 public:
  void OnFirstActivate() override;
  void OnTriggerEnter(const engine::Contact& contact) override;

  bool IsAlive() const { return isAlive; }

 private:
  engine::ParticleEffect* effect = nullptr;
  engine::AudioSource* sound = nullptr;
  bool isAlive = false;
};

}  // namespace game
