/*
 * Turns a tap on a jumper into a harpoon shot. Act first runs the base jumper's reaction, then
 * uses up the ready flag and notes the time. Tick compares that time with the clock and gives the
 * flag back through ForceRecharge, which also returns the arrow.
 */
#include "bosses/jumper_harpoon_controller.h"

#include <nlohmann/json.hpp>

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "bosses/boss_data_check.h"
#include "bosses/harpoon_arrow.h"

namespace game {

void JumperHarpoonController::OnFirstActivate() {
  JumperController::OnFirstActivate();
  barrelRotation = AimBarrel(barrelRotatable->Position(), target->Position());
  barrelRotatable->SetRotation(barrelRotation);
}

void JumperHarpoonController::Tick() {
  // Both fields start as false and 0, so with a rechargeTime of 5 the harpoon first becomes ready
  // when Now() passes 5, unless ForceRecharge is called sooner.
  if (!isReadyToFire && Now() - shootTime > rechargeTime) ForceRecharge();
}

void JumperHarpoonController::LateTick() { barrelRotatable->SetRotation(barrelRotation); }

void JumperHarpoonController::Act(Phase phase) {
  JumperController::Act(phase);
  // The jumper's own reaction has already run here, so a tap during the recharge still works as a
  // jump.
  if (phase != Phase::TAP || !isReadyToFire) return;
  if (shootSound) shootSound->Play();
  isReadyToFire = false;
  shootTime = Now();
  // The target's position is read at the shot, while the barrel keeps the angle taken at first
  // activation.
  arrow->Shoot(target->Position());
}

void JumperHarpoonController::ForceRecharge() {
  isReadyToFire = true;
  arrow->Recharge();
}

void JumperHarpoonController::DumpState(nlohmann::json& out) const { out["harpoon"] = {{"ready", isReadyToFire}}; }

void JumperHarpoonController::Bind(engine::TypeBuilder<JumperHarpoonController>& type) {
  type.Field("animator", &JumperHarpoonController::animator)
      .Field("rechargeTime", &JumperHarpoonController::rechargeTime)
      .Field("barrelRotatable", &JumperHarpoonController::barrelRotatable)
      .Field("shootSound", &JumperHarpoonController::shootSound)
      .Field("arrow", &JumperHarpoonController::arrow)
      .Field("target", &JumperHarpoonController::target)
      .Check([](const JumperHarpoonController& harpoon, engine::BuildContext& ctx) {
        RequireSet(harpoon.barrelRotatable, "barrelRotatable", ctx);
        RequireSet(harpoon.arrow, "arrow", ctx);
        RequireSet(harpoon.target, "target", ctx);
      });
}

}  // namespace game
