/*
 * Turns input phases into barrel direction, animator triggers and charging. Act changes the
 * direction at once but only stores the trigger's name, which the next Tick hands to the animator.
 * A hold feeds the charger, and the release fires at whatever charge was reached.
 */
#include "level/cannon_controller.h"

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/registry.h"
#include "level/chargable.h"
#include "player/camera_shake.h"

namespace game {

void CannonController::OnFirstActivate() {
  // The animator sits on the barrel object, the charger and the shake on this one; whichever is
  // missing is skipped where it is used.
  if (cannonRotatable) animator = cannonRotatable->GetComponent<engine::Animator>();
  chargable = gameObject().GetComponent<Chargable>();
  if (chargable) chargable->ResetCharger();
  shakeTransmitter = gameObject().GetComponent<CameraShakeTransmitter>();
}

void CannonController::Tick() {
  if (!shouldTrigger) return;
  shouldTrigger = false;
  if (animator) animator->SetTrigger(trigger);
}

void CannonController::RequestTrigger(const char* name) {
  trigger = name;
  shouldTrigger = true;
}

void CannonController::Act(Phase phase) {
  switch (phase) {
    case Phase::TAP:
      Tap();
      break;
    case Phase::SWIPE_LEFT:
      // A swipe towards the side the barrel already faces requests no trigger.
      if (direction != CannonDirection::LEFT) {
        RequestTrigger("Left");
        direction = CannonDirection::LEFT;
      }
      break;
    case Phase::SWIPE_RIGHT:
      if (direction != CannonDirection::RIGHT) {
        RequestTrigger("Right");
        direction = CannonDirection::RIGHT;
      }
      break;
    case Phase::HOLD:
      if (chargable) chargable->Charge();
      break;
    case Phase::HOLD_UP:
      HoldUp();
      break;
    default:
      break;
  }
}

// Taps cycle the direction: from the initial LEFT, three taps give UP, RIGHT and LEFT again.
void CannonController::Tap() {
  switch (direction) {
    case CannonDirection::LEFT:
      RequestTrigger("Up");
      direction = CannonDirection::UP;
      break;
    case CannonDirection::UP:
      RequestTrigger("Right");
      direction = CannonDirection::RIGHT;
      break;
    case CannonDirection::RIGHT:
      RequestTrigger("Left");
      direction = CannonDirection::LEFT;
      break;
  }
}

// Only the animation waits for the next Tick; shake, particles and sound start here.
void CannonController::HoldUp() {
  RequestTrigger("Shoot");
  if (shakeTransmitter) shakeTransmitter->Shake();
  if (shootEffect) shootEffect->Play();
  if (shootSound) shootSound->Play();
  // Resetting clears lamps and state, while stopping makes the next Charge start its timer anew.
  if (chargable) {
    chargable->ResetCharger();
    chargable->StopCharge();
  }
}

bool CannonController::IsSelfActionInProgress() { return animator && animator->IsInTransition(0); }

void CannonController::Bind(engine::TypeBuilder<CannonController>& type) {
  type.Field("cannonRotatable", &CannonController::cannonRotatable)
      .Field("shootEffect", &CannonController::shootEffect)
      .Field("shootSound", &CannonController::shootSound);
}

}  // namespace game
