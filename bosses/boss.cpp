/*
 * Runs a boss fight as a timed state machine. Tick measures the time since lastAttackTime against
 * the summed phase lengths and calls the derived boss's PrepareAttack, Attack and Recharge in
 * turn. Bullet contacts lead to Hurt, which only marks the boss DEFEATED; Tick then carries out
 * the defeat and leaves the state at GONE.
 */
#include "bosses/boss.h"

#include <iterator>
#include <string>

#include "bosses/between_player_and_boss.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "world/game_flow.h"
#include "player/camera_shake.h"
#include "player/player.h"

namespace game {

const char* BossStateName(Boss::State state) {
  const auto& names = engine::EnumNames<Boss::State>::names;
  // A negative state becomes a huge unsigned index, so the one upper-bound test also catches it
  // and yields "?".
  const auto i = static_cast<std::size_t>(state);
  return i < std::size(names) ? names[i] : "?";
}

int Util::RandomRangeUnique(engine::Random& random, int start, int end, int previous) {
  if (end - start < 2) return start;
  int value;
  do {
    value = random.Range(start, end);
  } while (value == previous);
  return value;
}

engine::GameObject& LevelRootOf(engine::GameObject& object) {
  engine::GameObject* root = &object;
  while (root->Parent()) root = root->Parent();
  return *root;
}

void Boss::SetPlayer(Player* player) {
  if (betweenPlayerAndBoss) betweenPlayerAndBoss->player = player ? &player->gameObject() : nullptr;
}

void Boss::StartCycle() {
  state = State::IDLE;
  lastAttackTime = Now();
}

void Boss::SetState(State next) {
  if (runtime().tracing) {
    runtime().Trace("boss: " + gameObject().Name() + " " + BossStateName(state) + " -> " + BossStateName(next));
  }
  state = next;
}

bool Boss::WaitsForPlay() {
  if (!gameLooked) {
    // Set before the search, so a scene without a GameFlow is searched once and the boss then
    // never waits.
    gameLooked = true;
    game = gameObject().scene().FindComponent<GameFlow>();
  }
  return game && game->State() == GameState::TUTORIAL;
}

void Boss::Tick() {
  if (WaitsForPlay()) {
    // The level's tutorial is on screen and the fight has not begun: the
    // cycle stands still, as it does in a pause.
    lastAttackTime += DeltaTime();
    return;
  }
  const float now = Now();
  const float passed = now - lastAttackTime;
  // The state is written before the boss's own operation runs.
  if (state == State::ATTACK && passed > pauseTime + prepareAttackTime + attackTime) {
    // The reference time restarts here but not at the other two phase changes, which is why their
    // limits are sums. Using now drops a late frame's overshoot rather than shortening the next
    // pause.
    lastAttackTime = now;
    SetState(State::IDLE);
    Recharge();
  } else if (state == State::PREPARE_ATTACK && passed > pauseTime + prepareAttackTime) {
    SetState(State::ATTACK);
    Attack();
  } else if (state == State::IDLE && passed > pauseTime) {
    SetState(State::PREPARE_ATTACK);
    PrepareAttack();
  }
  // DEFEATED matches no branch above, so a beaten boss starts no further phase and comes straight
  // here.
  if (state == State::DEFEATED) RunDefeat();
}

void Boss::RunDefeat() {
  // Leaving DEFEATED first makes the defeat run once; IsDefeated stays true in GONE, so later hits
  // are still ignored.
  SetState(State::GONE);
  if (bossAnimator) bossAnimator->SetTrigger(DEATH_TRIGGER);
  if (engine::ParticleEffect* effect = DeathEffect()) effect->Play();
  if (deathSound) deathSound->Play();
  CleanUp();
  // An arrow still in flight when the fish lost its last life beats the
  // boss, but wins nothing.
  Player::ReportWin(runtime());
}

void Boss::Hurt() {
  if (IsDefeated()) return;
  if (bossAnimator) bossAnimator->SetTrigger(HURT_TRIGGER);
  if (auto* shake = gameObject().GetComponent<CameraShakeTransmitter>()) shake->Shake();
  lifes -= DAMAGE_PER_HIT;
  if (runtime().tracing) runtime().Trace("boss: " + gameObject().Name() + " hurt, lifes " + std::to_string(lifes));
  // Zero still counts as alive: with lifes at 4, hits leave 2, 0 and -2, so the third one beats
  // the boss.
  if (lifes >= 0) return;
  if (betweenPlayerAndBoss) {
    // The anchor stops where it is, and stays part of the level copy so
    // that it goes with it.
    engine::GameObject& anchor = betweenPlayerAndBoss->gameObject();
    anchor.SetParent(&LevelRootOf(anchor), true);
    // Without a player the anchor's PhysicsTick returns early and no longer moves it.
    betweenPlayerAndBoss->player = nullptr;
  }
  SetState(State::DEFEATED);
}

void Boss::OnTriggerEnter(const engine::Contact& contact) {
  if (contact.is2D && contact.OtherTag() == BULLET_TAG) Hurt();
}

void Boss::PickSalvo(int slotCount, const std::function<void(int)>& prepareSlot) {
  const int count = amountToShoot[static_cast<std::size_t>(amountIndex)];
  amountIndex = (amountIndex + 1) % static_cast<int>(amountToShoot.size());
  // No slot is -1, so the first pick is unrestricted. With a single slot every pick is 0, and that
  // slot is prepared count times.
  int previous = -1;
  for (int i = 0; i < count; ++i) {
    const int pick = Util::RandomRangeUnique(random(), 0, slotCount, previous);
    prepareSlot(pick);
    previous = pick;
  }
}

engine::ParticleEffect* Boss::DeathEffect() const { return gameObject().GetComponent<engine::ParticleEffect>(); }

}  // namespace game
