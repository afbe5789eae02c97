#pragma once
// The grass plant boss. Its top weapon is a stem full of seeds that swings
// through the arena; the seeds hurt only during the attack. Its bottom weapon
// is five ground spots: some warn, then a spinning stem rises out of each
// warned spot, spins at the top and sinks back on its own clock. Each cycle
// ends by drawing the next weapon: the top one with probability 1/3. The
// first cycle always uses the top weapon. The fish beats it with the two
// tesla posts (grass_player_weapon.h).
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "engine/math.h"
#include "level/killer.h"

namespace engine {
class Animator;
class AudioSource;
class Collider2D;
class GameObject;
class Template;
}  // namespace engine

namespace game {

// A seed on the top weapon: a killer whose volume is on only during attacks.
class SeedKiller : public Killer {
 public:
  void Activate();
  void Deactivate();
  bool IsActive() const;

  void OnCreate() override;
  static void Bind(engine::TypeBuilder<SeedKiller>& type);

 private:
  engine::Collider2D* collider2D = nullptr;
};

// The top weapon's stem: one seed on each of its bones.
class GrassStem : public engine::Component {
 public:
  // Editor fields.
  std::vector<engine::GameObject*> seedBones;
  const engine::Template* seedPrefab = nullptr;

  void ActivateKillers();
  void DeactivateKillers();
  const std::vector<SeedKiller*>& Seeds() const { return seeds; }

  void OnFirstActivate() override;
  static void Bind(engine::TypeBuilder<GrassStem>& type);

 private:
  std::vector<SeedKiller*> seeds;
};

// The visible part of a ground spot: "Prepare" warns, "Attack" strikes.
class GrassWeaponBottomAppearence : public engine::Component {
 public:
  engine::Animator* animator = nullptr;  // editor field

  void Prepare();
  void Attack();
  static void Bind(engine::TypeBuilder<GrassWeaponBottomAppearence>& type);
};

// The stem that rises out of a ground spot towards its target (a sibling, so
// both local positions are in the same space).
class GrassWeaponBottomStem : public engine::Component {
 public:
  enum class State : int { ATTACKING = 0, DISAPPEARING = 1, IN_THE_TOP = 2, IDLE = 3 };
  static constexpr float APPEARENCE_TIME = 1.5f;
  static constexpr float RISE_SPIN = 120.0f;  // degrees a second while rising
  static constexpr float TOP_SPIN = 240.0f;   // at the top, and the other way while sinking

  engine::GameObject* target = nullptr;  // editor field

  void Attack() { state = State::ATTACKING; }
  void Recharge();
  State GetState() const { return state; }

  void OnFirstActivate() override;
  void Tick() override;
  static void Bind(engine::TypeBuilder<GrassWeaponBottomStem>& type);

 private:
  engine::Vec3 startLocalPosition{0, 0, 0};
  engine::Vec3 velocity{0, 0, 0};
  float startRotatingTime = 0;
  State state = State::IDLE;
};

// One ground spot: warned when picked, its stem rises at the attack.
class GrassWeaponBottom : public engine::Component {
 public:
  static constexpr const char* STEM = "Active";
  static constexpr const char* APPEARENCE = "Bottom";

  // Found when the spot is built: the children "Active" and "Bottom".
  GrassWeaponBottomStem* stem = nullptr;
  GrassWeaponBottomAppearence* appearEffectPart = nullptr;

  void Prepare();
  void Attack();  // only a warned spot strikes
  void Recharge();
  bool IsPrepared() const { return isPrepared; }
  GrassWeaponBottomStem* Stem() const { return stem; }
  static void Bind(engine::TypeBuilder<GrassWeaponBottom>& type);

 private:
  bool isPrepared = false;
};

class GrassBoss : public Boss {
 public:
  static constexpr int BOTTOM_SPOTS = 5;

  // Editor fields.
  engine::Animator* topWeaponAnimator = nullptr;  // triggers "Prepare" and "Attack"
  std::vector<GrassWeaponBottom*> bottomWeapon{BOTTOM_SPOTS, nullptr};
  GrassStem* stem = nullptr;
  engine::AudioSource* topPrepareSound = nullptr;
  engine::AudioSource* bottomSound = nullptr;
  engine::GameObject* container = nullptr;  // the child "Container", found when the boss is built

  GrassBoss() { amountToShoot = {3, 4, 2}; }

  // 0: the top weapon; 1 or 2: the bottom weapon.
  int CurrentWeapon() const { return currentWeapon; }
  void PrepareBottomAttack();
  void AttackBottom();

  void DumpFightState(nlohmann::json& out) const override;

  void Recharge() override;
  void Attack() override;
  void PrepareAttack() override;

  void OnFirstActivate() override;
  static void Bind(engine::TypeBuilder<GrassBoss>& type);

 protected:
  void CleanUp() override;

 private:
  int currentWeapon = 0;
};

// Plays the attack sound when the weapon's clips call "AttackEvent".
class StemAnimationEventReceiver : public engine::Component {
 public:
  engine::AudioSource* attackSound = nullptr;  // editor field

  void OnAnimationEvent(const std::string& name) override;
  static void Bind(engine::TypeBuilder<StemAnimationEventReceiver>& type);
};

}  // namespace game
