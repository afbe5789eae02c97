#pragma once
// The electric eel: its tail ends in several tips. Each cycle it picks some
// tips, signals each pick to its body animation (trigger "1" for the first
// tip, "2" for the second, ...), then shoots a bolt from every picked tip to
// that tip's aim point. Its neck keeps turning towards the fish.
#include <vector>

#include "bosses/boss.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleEffect;
class Template;
}  // namespace engine

namespace game {

// A lightning bolt from a tail tip to its aim point, shown for a moment.
// Its template is drawn along its local up axis, 20 units long at scale 1,
// and whatever hurts the fish sits in "Container", shown only while firing.
class Bolt : public ABossBullet {
 public:
  static constexpr float BOLT_SHOW_TIME = 0.8f;
  static constexpr float MODEL_LENGTH = 20.0f;

  engine::ParticleEffect* effect = nullptr;  // editor field
  engine::GameObject* container = nullptr;   // the child "Container", found when the bolt is built

  void Fire() override;
  void Hide();

  engine::GameObject* Container() const { return container; }

  void OnFirstActivate() override;
  void Tick() override;
  static void Bind(engine::TypeBuilder<Bolt>& type);

 protected:
  const char* Kind() const override { return "bolt"; }
  const engine::GameObject* ShownPart() const override { return container; }

 private:
  float fireTime = 0;
};

class ElectricEelBoss : public Boss {
 public:
  // Editor fields.
  std::vector<engine::GameObject*> tailTips;  // tip i carries bolt i
  const engine::Template* boltPrefab = nullptr;
  engine::GameObject* neckTransform = nullptr;

  ElectricEelBoss() { amountToShoot = {2, 3, 4}; }

  const std::vector<Bolt*>& Bolts() const { return bolts; }
  // Slot i of a salvo: bolt i is chosen and the body hears trigger "i + 1".
  void PrepareSlot(int i);
  void HideBolts();

  void DumpFightState(nlohmann::json& out) const override;

  void Recharge() override {}  // bolts hide on their own timer
  void Attack() override;
  void PrepareAttack() override;

  void OnCreate() override;
  void LateTick() override;
  static void Bind(engine::TypeBuilder<ElectricEelBoss>& type);

 protected:
  void CleanUp() override { HideBolts(); }

 private:
  void AimNeck();

  std::vector<Bolt*> bolts;
  engine::AudioSource* shotSound = nullptr;
};

}  // namespace game
