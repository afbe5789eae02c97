#pragma once
// The explosives a bazooka, an explode button or a death source sets off,
// and the button itself.
//   Bomb          a mine: touching it kills (then it explodes); once set off it is harmless
//   HouseWithCat  the cat attacks and kills a fish that comes near, until the house is blown up
//   ExplodeButton hides itself when pushed
#include "world/explosive_object.h"
#include "world/level_state_part.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class GameObject;
class ParticleEffect;
struct Contact;
}  // namespace engine

namespace game {

class CameraShakeTransmitter;

class Bomb : public ExplosiveObject, public LevelStatePart {
 public:
  // Once: effect, sound, camera shake, the avatar hidden and the volume off.
  void Explode() override;
  bool HasExploded() const override { return exploded; }
  bool IsAlive() const { return isAlive; }
  const char* HazardName() const override { return "mine"; }
  // "mine": whether it has exploded (level/state_dump.cpp).
  void DumpLevelPart(nlohmann::json& out) const override;

  void OnFirstActivate() override;
  void OnTriggerEnter(const engine::Contact& contact) override;

  // The children "effect" and "avatar", found when the mine is loaded.
  engine::ParticleEffect* effect = nullptr;
  engine::GameObject* avatar = nullptr;
  static void Bind(engine::TypeBuilder<Bomb>& type);

 private:
  // Looked up on the mine itself (checked when loaded).
  engine::AudioSource* explosionEffect = nullptr;
  engine::Collider* bombCollider = nullptr;
  bool isAlive = false;
  bool exploded = false;
  CameraShakeTransmitter* shakeTransmitter = nullptr;
};

class HouseWithCat : public ExplosiveObject, public LevelStatePart {
 public:
  engine::Animator* breakAnimator = nullptr;  // trigger "Explode"
  engine::Animator* catAnimator = nullptr;    // triggers "Attack" and "Kill"

  // No guard: a second call sets the two triggers again.
  void Explode() override;
  bool HasExploded() const override { return exploded; }
  const char* HazardName() const override { return "cat house"; }
  // "house": whether it has been blown up (level/state_dump.cpp).
  void DumpLevelPart(nlohmann::json& out) const override;

  void OnFirstActivate() override;
  void OnTriggerEnter(const engine::Contact& contact) override;
  static void Bind(engine::TypeBuilder<HouseWithCat>& type);

 private:
  engine::Collider* catCollider = nullptr;  // on the same object (checked when loaded)
  bool exploded = false;
};

class ExplodeButton : public engine::Component, public LevelStatePart {
 public:
  void Push();
  bool IsPushed() const;
  // "button": whether it has been pushed (level/state_dump.cpp).
  void DumpLevelPart(nlohmann::json& out) const override;
};

}  // namespace game
