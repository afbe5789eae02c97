#pragma once
// The hedgehog fish shoots its spikes. Each cycle it cocks some spikes half a
// unit along their lines, then shoots them at 10 units a second towards a
// point just above each spike's aim point; a spike breaks on an obstacle or
// on the fish, which it hurts. At the end of the cycle every spike is put
// back.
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

class Spike : public ABossBullet {
 public:
  static constexpr float COCK_DISTANCE = 0.5f;
  static constexpr float SPEED = 10.0f;

  // Editor fields.
  engine::GameObject* visiblePart = nullptr;
  engine::ParticleEffect* effect = nullptr;  // played when the spike breaks

  // Fixes the flight line: from where the spike is now to 1 unit above the target.
  void SetTarget(engine::GameObject* aim);
  // Cocks the spike once; a second pick in the same salvo changes nothing.
  void Prepare();
  void Fire() override;
  // Back to the resting pose, shown and still.
  void Recharge();

  engine::Vec3 Direction() const { return direction; }

  void OnCreate() override;
  void OnFirstActivate() override;
  void Tick() override;
  void OnTriggerEnter(const engine::Contact& contact) override;
  static void Bind(engine::TypeBuilder<Spike>& type);

 protected:
  const char* Kind() const override { return "spike"; }
  const engine::GameObject* ShownPart() const override { return visiblePart; }

 private:
  void Break();

  engine::AudioSource* soundEffect = nullptr;
  engine::Collider2D* spikeCollider = nullptr;
  engine::Vec3 initialLocalPosition{0, 0, 0};
  engine::Quat initialLocalRotation{1, 0, 0, 0};
  engine::Vec3 direction{0, 0, 0};
};

class HedgehogFishBoss : public Boss {
 public:
  // Editor fields.
  std::vector<engine::GameObject*> spikeTransforms;  // where spike i starts
  const engine::Template* spikePrefab = nullptr;

  HedgehogFishBoss() { amountToShoot = {1, 2, 3}; }

  const std::vector<Spike*>& Spikes() const { return spikes; }
  // Slot i of a salvo: spike i is cocked.
  void PrepareSlot(int i) { spikes[static_cast<std::size_t>(i)]->Prepare(); }
  void HideSpikes();

  void DumpFightState(nlohmann::json& out) const override;

  void Recharge() override;
  void Attack() override;
  void PrepareAttack() override;

  void OnCreate() override;
  static void Bind(engine::TypeBuilder<HedgehogFishBoss>& type);

 protected:
  void CleanUp() override { HideSpikes(); }

 private:
  std::vector<Spike*> spikes;
  engine::AudioSource* shotSound = nullptr;
};

}  // namespace game
