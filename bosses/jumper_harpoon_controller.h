#pragma once
// A jumper with a harpoon: a tap shoots the arrow at the boss when the
// harpoon is ready; it is ready again `rechargeTime` seconds after a shot.
// The barrel is aimed at the target once and held there against animation.
#include "engine/math.h"
#include "level/aim_barrel.h"
#include "level/jumper_controller.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class HarpoonArrow;

class JumperHarpoonController : public JumperController {
 public:
  // Editor fields.
  float rechargeTime = 5.0f;
  engine::GameObject* barrelRotatable = nullptr;
  engine::AudioSource* shootSound = nullptr;
  HarpoonArrow* arrow = nullptr;
  engine::GameObject* target = nullptr;

  void Act(Phase phase) override;
  bool IsGadget() const override { return true; }
  // Ready at once, the arrow back at rest.
  void ForceRecharge();

  bool IsReadyToFire() const { return isReadyToFire; }
  float ShootTime() const { return shootTime; }

  void OnFirstActivate() override;
  void Tick() override;
  void LateTick() override;
  // "harpoon": whether it is ready to fire (level/state_dump.cpp).
  void DumpState(nlohmann::json& out) const override;
  static void Bind(engine::TypeBuilder<JumperHarpoonController>& type);

 private:
  engine::Quat barrelRotation{1, 0, 0, 0};
  float shootTime = 0;
  bool isReadyToFire = false;
};

}  // namespace game
