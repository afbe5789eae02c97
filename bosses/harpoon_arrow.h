#pragma once
// The harpoon's projectile: shot at the boss in a straight line, it stops
// and hides when it touches the boss (which counts the hit through the
// arrow's "Bullet" tag), flies on when it misses, and is put back at its rest
// place when the harpoon recharges.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class HarpoonArrow : public engine::Component {
 public:
  static constexpr const char* AVATAR = "harpoon-arrow";

  float velocity = 10.0f;               // editor field: world units per second
  engine::GameObject* avatar = nullptr;  // the child "harpoon-arrow", found when the arrow is built

  void Shoot(const engine::Vec3& target);
  void Recharge();

  bool IsShooting() const { return isShooting; }
  engine::Vec3 Direction() const { return direction; }

  void OnCreate() override;
  void OnFirstActivate() override;
  void Tick() override;
  void OnTriggerEnter(const engine::Contact& contact) override;
  // "harpoonArrow": shooting or not, and where (level/state_dump.cpp).
  void DumpState(nlohmann::json& out) const override;
  static void Bind(engine::TypeBuilder<HarpoonArrow>& type);

 private:
  bool isShooting = false;
  engine::Vec3 direction{0, 0, 0};
  engine::Vec3 localPosition{0, 0, 0};
  engine::Collider2D* volume = nullptr;
};

}  // namespace game
