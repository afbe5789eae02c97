/*
 * Keeps a barrel pointed at where its target stood on first activation and shoots the arrow there
 * on a tap. Each shot clears isReadyToFire and stores the time, and Tick recharges the arrow once
 * more than rechargeTime has passed.
 */
#include "level/jumper_harpoon_controller.h"

#include "engine/audio_source.h"
#include "engine/object.h"
#include "level/harpoon_arrow.h"

namespace game {

engine::Quat AimBarrel(const engine::Vec3& from, const engine::Vec3& to) {
  return engine::LookRotation(to - from, engine::Vec3(0, 1, 0)) * engine::FromEuler(-90.0f, 90.0f, 90.0f);
}

void JumperHarpoonController::OnFirstActivate() {
  JumperController::OnFirstActivate();
  barrelRotation = AimBarrel(barrelRotatable->Position(), target->Position());
  barrelRotatable->SetRotation(barrelRotation);
}

void JumperHarpoonController::Tick() {
  if (!isReadyToFire && Now() - shootTime > rechargeTime) ForceRecharge();
}

// Puts the stored aim back each frame, so a rotation written earlier in the frame does not last.
void JumperHarpoonController::LateTick() { barrelRotatable->SetRotation(barrelRotation); }

void JumperHarpoonController::Act(Phase phase) {
  JumperController::Act(phase);
  // A tap during the recharge still gets the base response above, but no shot.
  if (phase != Phase::TAP || !isReadyToFire) return;
  if (shootSound) shootSound->Play();
  isReadyToFire = false;
  shootTime = Now();
  arrow->Shoot(target->Position());
}

void JumperHarpoonController::ForceRecharge() {
  isReadyToFire = true;
  arrow->Recharge();
}

}  // namespace game
