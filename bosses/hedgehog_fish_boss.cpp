/*
 * Keeps one spike for each spike transform and runs them through cock, fire, break and return.
 * PrepareAttack cocks the picked spikes, and Attack calls the whole list, where those not cocked
 * ignore it. A flying spike moves in a straight line until it breaks on an obstacle or the fish.
 * Recharge brings the spikes back to their saved pose and shows them again, so it has to run
 * before the next salvo.
 */
#include "bosses/hedgehog_fish_boss.h"

#include <glm/geometric.hpp>

#include "bosses/boss_data_check.h"
#include "bosses/boss_fields.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "world/const.h"
#include "player/player.h"

namespace game {

void Spike::OnCreate() {
  soundEffect = gameObject().GetComponent<engine::AudioSource>();
  spikeCollider = gameObject().GetComponent<engine::Collider2D>();
}

void Spike::OnFirstActivate() {
  initialLocalPosition = gameObject().LocalPosition();
  initialLocalRotation = gameObject().LocalRotation();
}

// Aims one unit above the target and fixes the direction from where the spike stands now. From the
// origin, a target at (3, 3, 0) gives the line (3, 4, 0), length 5, and the direction (0.6, 0.8,
// 0).
void Spike::SetTarget(engine::GameObject* aim) {
  target = aim;
  const engine::Vec3 line = aim->Position() + engine::Vec3(0, 1, 0) - gameObject().Position();
  const float length = glm::length(line);
  // A spike already at its aim point has nowhere to go: it stands still.
  direction = length > 1e-4f ? line / length : engine::Vec3(0, 0, 0);
}

void Spike::Prepare() {
  // Without this a second call would shift the spike by COCK_DISTANCE once more.
  if (isPrepared) return;
  gameObject().SetPosition(gameObject().Position() + direction * COCK_DISTANCE);
  isPrepared = true;
}

void Spike::Fire() {
  if (!isPrepared) return;
  isFiring = true;
  isPrepared = false;
  // Break switches the collider off and Recharge does not switch it on, so this line is what lets
  // a used spike hit again.
  spikeCollider->SetEnabled(true);
}

void Spike::Tick() {
  if (isFiring) gameObject().SetPosition(gameObject().Position() + direction * (SPEED * DeltaTime()));
}

// Stops the flight and the collider together, so one spike breaks once per shot. The effect plays
// after the visible part is gone.
void Spike::Break() {
  isFiring = false;
  visiblePart->SetActive(false);
  if (effect) effect->Play();
  spikeCollider->SetEnabled(false);
}

// Touches with other tags are ignored and the spike flies on. Only an obstacle plays the sound;
// the fish gets the hurt signal instead.
void Spike::OnTriggerEnter(const engine::Contact& contact) {
  if (contact.OtherTag() == Const::OBSTACLE_TAG) {
    Break();
    if (soundEffect) soundEffect->Play();
  } else if (contact.OtherTag() == Const::PLAYER_TAG) {
    log().Write("Player is hurt!");
    Player::hurtDelegate.Raise(runtime());
    Break();
  }
}

// Also stops a spike that hit nothing and is still flying, and uncocks one that was not fired.
void Spike::Recharge() {
  isFiring = false;
  isPrepared = false;
  gameObject().SetLocalPosition(initialLocalPosition);
  gameObject().SetLocalRotation(initialLocalRotation);
  // Put back, not flown back: the way home touches nothing.
  runtime().physics().ForgetMotion(spikeCollider);
  visiblePart->SetActive(true);
}

void HedgehogFishBoss::OnCreate() {
  // The cycle counts from time 0, so the first cocking may come at once.
  state = State::IDLE;
  shotSound = gameObject().GetComponent<engine::AudioSource>();
  spikes.clear();
  for (std::size_t i = 0; i < spikeTransforms.size(); ++i) {
    // Siblings of the boss, so the body's animation does not carry them.
    engine::GameObject* copy = gameObject().scene().Instantiate(*spikePrefab, gameObject().Parent());
    // The spike must be in place before SetTarget, which works out the direction from its current
    // position.
    copy->SetPosition(spikeTransforms[i]->Position());
    copy->SetRotation(spikeTransforms[i]->Rotation());
    Spike* spike = copy->GetComponent<Spike>();
    // Relies on the check in Bind that compares the targets with the number of spike transforms.
    spike->SetTarget(targets[i]);
    spikes.push_back(spike);
  }
}

void HedgehogFishBoss::PrepareAttack() {
  PickSalvo(static_cast<int>(spikes.size()), [this](int s) { PrepareSlot(s); });
  // Sent while the spikes cock, so the body's attack animation is triggered before the shot
  // itself.
  if (bossAnimator) bossAnimator->SetTrigger("Attack");
}

void HedgehogFishBoss::Attack() {
  if (shotSound) shotSound->Play();
  for (Spike* spike : spikes) spike->Fire();
}

void HedgehogFishBoss::Recharge() {
  for (Spike* spike : spikes) spike->Recharge();
}

// Switches off the whole objects. Recharge turns on only the visible part, so it does not bring
// these spikes back.
void HedgehogFishBoss::HideSpikes() {
  for (Spike* spike : spikes) spike->gameObject().SetActive(false);
}

void HedgehogFishBoss::Bind(engine::TypeBuilder<HedgehogFishBoss>& type) {
  AddBossFields(type)
      .Field("spikeTransforms", &HedgehogFishBoss::spikeTransforms)
      .Field("spikePrefab", &HedgehogFishBoss::spikePrefab)
      .Check([](const HedgehogFishBoss& boss, engine::BuildContext& ctx) {
        RequireSlots(boss.spikeTransforms, "spikeTransforms", 2, ctx);
        RequireTargets(boss.targets, boss.spikeTransforms.size(), "spikeTransforms", ctx);
        RequireTemplateWith<Spike>(boss.spikePrefab, "spikePrefab", ctx);
        // The spikes are made beside the boss, inside the level copy.
        RequireSetInLevel(boss.gameObject().Parent(), boss.gameObject(), "a parent object to put its spikes in", ctx);
      });
}

void Spike::Bind(engine::TypeBuilder<Spike>& type) {
  type.Field("visiblePart", &Spike::visiblePart)
      .Field("effect", &Spike::effect)
      .Check([](const Spike& spike, engine::BuildContext& ctx) {
        RequireSet(spike.visiblePart, "visiblePart", ctx);
        RequireOwn<engine::Collider2D>(spike.gameObject(), "it hits the fish and obstacles", ctx);
      });
}

}  // namespace game
