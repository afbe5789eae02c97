/*
 * Looks up the jump sound on its own object and answers the two swipe phases with a trigger and
 * that sound; other phases do nothing here.
 */
#include "level/jumper_controller.h"

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "level/bind_helpers.h"

namespace game {

void JumperController::OnFirstActivate() {
  // A missing animator is only logged: swipes then play the sound alone, and
  // IsSelfActionInProgress answers false.
  if (!animator) log().Error("Please setup animator for JumperController!");
  jumpSound = gameObject().GetComponent<engine::AudioSource>();
}

void JumperController::Act(Phase phase) {
  if (phase != Phase::SWIPE_LEFT && phase != Phase::SWIPE_RIGHT) return;
  if (animator) animator->SetTrigger(phase == Phase::SWIPE_RIGHT ? SWIPE_RIGHT_TRIGGER : SWIPE_LEFT_TRIGGER);
  if (jumpSound) jumpSound->Play();
}

bool JumperController::IsSelfActionInProgress() { return animator && animator->IsInTransition(0); }

void JumperController::Bind(engine::TypeBuilder<JumperController>& type) {
  AddJumperFields(type);
}

}  // namespace game
