#pragma once
// What every boss shares: the timed attack cycle (pause, prepare, attack,
// recharge), hits from the fish's projectiles, and the defeat that wins the
// level. The four bosses fill in what preparing, attacking and recharging
// mean, and what vanishes when they are beaten.
//
// The cycle runs on elapsed game time with strict comparisons, so a pause
// (time scale 0) freezes it where it stands. A cycle that starts at T
// prepares at T + pauseTime, attacks at T + pauseTime + prepareAttackTime and
// recharges at T + pauseTime + prepareAttackTime + attackTime, which starts
// the next cycle. At most one phase changes per frame.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class ParticleEffect;
class Random;
}  // namespace engine

namespace game {

class BetweenPlayerAndBoss;
class GameFlow;
class Player;

class Boss : public engine::Component {
 public:
  enum class State : std::int32_t { IDLE = 0, PREPARE_ATTACK = 1, ATTACK = 2, DEFEATED = 3, GONE = 4 };

  static constexpr const char* BOSS_TAG = "Boss";      // on the boss's own object
  static constexpr const char* BULLET_TAG = "Bullet";  // on the fish's projectiles
  static constexpr const char* HURT_TRIGGER = "Hurt";
  static constexpr const char* DEATH_TRIGGER = "Death";
  static constexpr int DAMAGE_PER_HIT = 2;

  // Editor fields.
  BetweenPlayerAndBoss* betweenPlayerAndBoss = nullptr;
  engine::Animator* bossAnimator = nullptr;
  int lifes = 0;  // a hit takes 2; the boss is beaten when it drops below 0
  float attackTime = 1;
  float prepareAttackTime = 1;
  float pauseTime = 1;
  // Aim points: projectile slot i aims at entry i (not used by the grass boss).
  std::vector<engine::GameObject*> targets;
  engine::AudioSource* deathSound = nullptr;  // played at the defeat

  // Level setup hands the boss the fish, so the camera anchor can sit between them.
  void SetPlayer(Player* player);
  // One hit. A boss already beaten takes no more: a second win would advance
  // and store the level twice.
  void Hurt();

  State GetState() const { return state; }
  float LastAttackTime() const { return lastAttackTime; }
  bool IsDefeated() const { return state == State::DEFEATED || state == State::GONE; }
  // The shot count the next salvo will take.
  int NextShotCount() const { return amountToShoot[static_cast<std::size_t>(amountIndex)]; }
  int AmountIndex() const { return amountIndex; }
  // What this boss adds to the state dump's "boss" section beside the cycle
  // every boss shares: how many of its projectiles are in the air, or which
  // weapon it has chosen (bosses/state_dump.cpp).
  virtual void DumpFightState(nlohmann::json&) const {}

  // The cycle's steps; the cycle calls them, tests and tutorials may too.
  // End of a cycle: projectiles and weapons go back.
  virtual void Recharge() = 0;
  // Start of the attack phase: fire what was prepared.
  virtual void Attack() = 0;
  // Start of the prepare phase: choose and show what will be fired.
  virtual void PrepareAttack() = 0;

  void Tick() override;
  void OnTriggerEnter(const engine::Contact& contact) override;

 protected:
  // What disappears when the boss is beaten.
  virtual void CleanUp() = 0;

  // Starts the cycle now: idle, with the pause counted from this moment.
  void StartCycle();
  // The next salvo's shot count (the counts cycle in order), then that many
  // slot picks among `slotCount`, each differing from the one before it; a
  // slot may come up again later in the salvo.
  void PickSalvo(int slotCount, const std::function<void(int)>& prepareSlot);
  // The particle effect on the boss's own object, played at the defeat.
  engine::ParticleEffect* DeathEffect() const;

  std::array<int, 3> amountToShoot{1, 1, 1};  // set by each boss's constructor
  int amountIndex = 0;
  float lastAttackTime = 0;
  State state = State::IDLE;

 private:
  void SetState(State next);
  void RunDefeat();
  // True while the game shows the level's tutorial.
  bool WaitsForPlay();

  const GameFlow* game = nullptr;  // found at the first tick
  bool gameLooked = false;
};

// The projectiles the bosses fire: the eel's bolts, the hedgehog's spikes,
// the owl's feathers. Only the owning boss calls them.
class ABossBullet : public engine::Component {
 public:
  virtual void Fire() = 0;
  void Prepare() { isPrepared = true; }
  void SetTarget(engine::GameObject* aim) { target = aim; }

  engine::GameObject* Target() const { return target; }
  bool IsFiring() const { return isFiring; }
  bool IsPrepared() const { return isPrepared; }

  // Under the bullet's kind ("bolt", "spike", "feather"): firing, prepared,
  // shown and where it is (bosses/state_dump.cpp).
  void DumpState(nlohmann::json& out) const override;

 protected:
  virtual const char* Kind() const = 0;
  // The part that hurts the fish and is drawn, shown only while it may.
  virtual const engine::GameObject* ShownPart() const = 0;

  engine::GameObject* target = nullptr;
  bool isFiring = false;
  bool isPrepared = false;
};

const char* BossStateName(Boss::State state);

struct Util {
  Util() = delete;
  // A uniform whole number in [start, end) that differs from `previous`.
  // With fewer than two values to choose from there is nothing to differ
  // by: it returns `start` at once instead of drawing for ever.
  static int RandomRangeUnique(engine::Random& random, int start, int end, int previous);
};

// The topmost object above `object`: the live level copy it belongs to.
engine::GameObject& LevelRootOf(engine::GameObject& object);

}  // namespace game

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<game::Boss::State> {
  static constexpr const char* names[] = {"IDLE", "PREPARE_ATTACK", "ATTACK", "DEFEATED", "GONE"};
};
}  // namespace engine
