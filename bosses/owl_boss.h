#pragma once
// The owl throws feathers. Each feather sits in a holder on the owl and moves
// with it; each cycle the owl shows some feathers, then throws them at 30
// units a second towards their aim points. A feather breaks on an obstacle or
// on the fish, which it hurts; at the end of the cycle every feather hides.
#include <vector>

#include "bosses/boss.h"
#include "engine/math.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
class ParticleEffect;
class Template;
}  // namespace engine

namespace game {

class OwlFeather : public ABossBullet {
 public:
  static constexpr float SPEED = 30.0f;

  // Editor fields.
  engine::ParticleEffect* effect = nullptr;  // played when the feather breaks
  engine::GameObject* visiblePart = nullptr;

  // Records the aim and the holder the feather goes back to.
  void SetTarget(engine::GameObject* aim);
  // Back into the holder and shown (again, when already prepared).
  void Prepare();
  // Leaves the holder towards the aim taken now. The thrown feather stays in
  // the level copy, so it goes when the level does.
  void Fire() override;
  void Hide();

  engine::Vec3 Direction() const { return direction; }

  void OnCreate() override;
  void Tick() override;
  void OnTriggerEnter(const engine::Contact& contact) override;
  static void Bind(engine::TypeBuilder<OwlFeather>& type);

 protected:
  const char* Kind() const override { return "feather"; }
  const engine::GameObject* ShownPart() const override { return visiblePart; }

 private:
  engine::GameObject* staticParent = nullptr;
  engine::Vec3 direction{0, 0, 0};
  engine::Collider2D* featherCollider = nullptr;
  engine::AudioSource* sound = nullptr;
};

class OwlBoss : public Boss {
 public:
  // Editor fields.
  std::vector<engine::GameObject*> featherHolders;  // holder i carries feather i
  const engine::Template* featherPrefab = nullptr;
  engine::GameObject* container = nullptr;  // the child "Container", found when the owl is built

  OwlBoss() { amountToShoot = {3, 1, 2}; }

  const std::vector<OwlFeather*>& Feathers() const { return feathers; }
  // Slot i of a salvo: feather i is put back in its holder and shown.
  void PrepareSlot(int i) { feathers[static_cast<std::size_t>(i)]->Prepare(); }

  void DumpFightState(nlohmann::json& out) const override;

  void Recharge() override;
  void Attack() override;
  void PrepareAttack() override;

  void OnFirstActivate() override;
  static void Bind(engine::TypeBuilder<OwlBoss>& type);

 protected:
  void CleanUp() override;

 private:
  std::vector<OwlFeather*> feathers;
};

// Plays the wing flap when the owl's clips call "FlapSound".
class OwlAnimationEventReceiver : public engine::Component {
 public:
  void OnCreate() override;
  void OnAnimationEvent(const std::string& name) override;

 private:
  engine::AudioSource* sound = nullptr;
};

}  // namespace game
