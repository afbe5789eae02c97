/*
 * Adds gadgets to the plain jumper: each Act runs the base version first and then answers the
 * phases its gadget cares about. The bomb jumper arms on a landing and counts down in Tick through
 * its Chargable. The bazooka charges on a hold and fires on the release, while the button and
 * switcher jumpers act within the call itself. The bomb jumper's interactiveType carries its state
 * between armed and burnt, and decides what the next landing does.
 */
#include "level/jumper_gadgets.h"

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "level/bind_helpers.h"
#include "level/chargable.h"
#include "level/explosives.h"
#include "world/explosive_object.h"
#include "world/interactive_object.h"
#include "level/aim_barrel.h"
#include "level/rotatable_zone.h"
#include "player/camera_shake.h"
#include "player/player.h"

namespace game {

// --- Bomb jumper --------------------------------------------------------------

void JumperBombController::OnFirstActivate() {
  // The base version looks up the jump sound; without this call swipes would be silent.
  JumperController::OnFirstActivate();
  interactive = gameObject().GetComponent<InteractiveObject>();
  chargable = gameObject().GetComponent<Chargable>();
  // Null renderers get an entry too, so that an index means the same renderer in both lists when
  // ResetBomb restores the colours.
  originalColors.clear();
  for (engine::Renderer* r : explosionResultMaterials) originalColors.push_back(r ? r->material().color : engine::Color{});
}

void JumperBombController::Act(Phase phase) {
  JumperController::Act(phase);
  if (phase != Phase::LANDING || !interactive) return;
  if (interactive->interactiveType != InteractiveObjectType::JUMPER_BOMB) {
    // Landing on the burnt platform kills at once.
    Player::deathDelegate.Raise(runtime(), InteractiveObjectType::JUMPER_BOMB_EXPLODED);
    return;
  }
  // Landing again during the countdown sets the same flag and does not restart the timer.
  isBombActivated = true;
}

// The countdown lights the lamps; the bomb goes off in the frame after the
// charge is full, so a little more than the charge time after the landing.
void JumperBombController::Tick() {
  if (!isBombActivated || !chargable) return;
  // The first Charge only starts the timer and four more calls make the steps, so the explosion
  // comes in the sixth Tick at the earliest, however short the charge time.
  if (chargable->IsFullyCharged()) {
    Explode();
  } else {
    chargable->Charge();
  }
}

// Relies on Tick having tested chargable and on Act arming the bomb only when interactive is set;
// neither pointer is tested again here.
void JumperBombController::Explode() {
  isBombActivated = false;
  chargable->StopCharge();
  chargable->ResetCharger();
  if (explosionEffect) explosionEffect->Play();
  if (explosionSound) explosionSound->Play();
  for (engine::Renderer* r : explosionResultMaterials) {
    if (r) r->material().color = EXPLODED_COLOR;
  }
  if (bombObject) bombObject->SetActive(false);
  // Raised only while this object is still the current one, so a fish that has moved on in time is
  // spared.
  if (interactive->isCurrent) Player::deathDelegate.Raise(runtime(), InteractiveObjectType::JUMPER_BOMB);
  // From here on a landing takes the at-once death in Act, until ResetBomb puts the armed type
  // back.
  interactive->interactiveType = InteractiveObjectType::JUMPER_BOMB_EXPLODED;
}

void JumperBombController::ResetBomb() {
  // A countdown still running would explode the armed bomb (the tutorial
  // resets it mid-countdown); a charger left half lit would start the next
  // countdown late.
  isBombActivated = false;
  if (chargable) {
    chargable->StopCharge();
    chargable->ResetCharger();
  }
  // The second bound covers a reset before the first activation: originalColors is still empty
  // then, and no colour is touched.
  for (std::size_t i = 0; i < explosionResultMaterials.size() && i < originalColors.size(); ++i) {
    if (explosionResultMaterials[i]) explosionResultMaterials[i]->material().color = originalColors[i];
  }
  if (bombObject) bombObject->SetActive(true);
  if (interactive) interactive->interactiveType = InteractiveObjectType::JUMPER_BOMB;
}

// --- Bazooka jumper ----------------------------------------------------------

void JumperBazukaController::OnFirstActivate() {
  JumperController::OnFirstActivate();
  // The aim is worked out once, here, so a target that moves later is not followed. Without a
  // target the barrel keeps the rotation it was placed with.
  if (barrelRotatable && target) {
    // The barrel is modelled along its local y; the look-at's fixed correction brings y onto the target.
    barrelRotation = AimBarrel(barrelRotatable->Position(), target->Position());
    barrelRotatable->SetRotation(barrelRotation);
  } else if (barrelRotatable) {
    barrelRotation = barrelRotatable->Rotation();
  }
  chargable = gameObject().GetComponent<Chargable>();
  shakeTransmitter = gameObject().GetComponent<CameraShakeTransmitter>();
}

// After every animation of the frame: the barrel keeps its aim.
void JumperBazukaController::LateTick() {
  // Sets the world rotation, so a turning parent does not carry the barrel off its aim either.
  if (barrelRotatable) barrelRotatable->SetRotation(barrelRotation);
}

void JumperBazukaController::Act(Phase phase) {
  JumperController::Act(phase);
  if (phase == Phase::HOLD) {
    if (chargable) chargable->Charge();
    return;
  }
  // Swipes, taps and landings end here; the base call has already dealt with the swipes.
  if (phase != Phase::HOLD_UP) return;
  // The shot does not wait for a full charge.
  if (shootEffect) shootEffect->Play();
  if (shootSound) shootSound->Play();
  if (bazukaAnimator) bazukaAnimator->SetTrigger("Shoot");
  if (shakeTransmitter) shakeTransmitter->Shake();
  // Set off directly, without tracing the shot: target only aims the barrel. Bind does not demand
  // this field, so a bazooka without it still fires.
  if (targetExplosive) targetExplosive->Explode();
  // Both calls are needed. Say a hold began at time 10 with timeForCharge 1: without StopCharge, a
  // new hold at 20 would measure 10 and light a lamp in each of its first three calls.
  if (chargable) {
    chargable->ResetCharger();
    chargable->StopCharge();
  }
  // Counts every release, charged or not.
  ++shots;
}

// --- Explode-button jumper ------------------------------------------------------

// Every landing pushes and sets off again; a spent explosive ignores it.
void JumperExplodeButtonController::Act(Phase phase) {
  JumperController::Act(phase);
  if (phase != Phase::LANDING) return;
  // The two are tested separately, so a jumper lacking one still uses the other.
  if (button) button->Push();
  if (explosive) explosive->Explode();
}

// --- Switcher jumper --------------------------------------------------------------

void JumperSwitcherController::OnFirstActivate() {
  JumperController::OnFirstActivate();
  // Only the direct parent is asked; a zone further up is not found.
  if (engine::GameObject* parent = gameObject().Parent()) rotatableZone = parent->GetComponent<RotatableZone>();
}

void JumperSwitcherController::Act(Phase phase) {
  JumperController::Act(phase);
  // The base class ignores taps, so switching the zone sets no swipe trigger and plays no jump
  // sound.
  if (phase == Phase::TAP && rotatableZone) rotatableZone->Switch();
}

void JumperBombController::Bind(engine::TypeBuilder<JumperBombController>& type) {
  // AddJumperFields hands the builder back, so the gadget's own fields chain onto the inherited
  // animator field.
  AddJumperFields(type)
      .Field("explosionEffect", &JumperBombController::explosionEffect)
      .Field("explosionSound", &JumperBombController::explosionSound)
      .Field("bombObject", &JumperBombController::bombObject)
      .Field("explosionResultMaterials", &JumperBombController::explosionResultMaterials)
      .Check([](const JumperBombController& bomb, engine::BuildContext& ctx) {
        // Component checks run in a dry run too, while the reference checks below wait for a real
        // load. An empty explosionResultMaterials passes; the explosion then recolours nothing.
        NeedOwn<InteractiveObject>(bomb.gameObject(), "its InteractiveObject", ctx);
        NeedOwn<Chargable>(bomb.gameObject(), "a Chargable (the countdown lamps)", ctx);
        NeedReference(bomb.bombObject, "bombObject", ctx);
        NeedReference(bomb.explosionEffect, "explosionEffect", ctx);
        NeedReference(bomb.explosionSound, "explosionSound", ctx);
      });
}

void JumperBazukaController::Bind(engine::TypeBuilder<JumperBazukaController>& type) {
  AddJumperFields(type)
      .Field("bazukaAnimator", &JumperBazukaController::bazukaAnimator)
      .Field("barrelRotatable", &JumperBazukaController::barrelRotatable)
      .Field("shootSound", &JumperBazukaController::shootSound)
      .Field("shootEffect", &JumperBazukaController::shootEffect)
      .Field("target", &JumperBazukaController::target)
      .Field("targetExplosive", &JumperBazukaController::targetExplosive)
      .Check([](const JumperBazukaController& bazuka, engine::BuildContext& ctx) {
        NeedOwn<Chargable>(bazuka.gameObject(), "a Chargable (the charge lamps)", ctx);
        NeedOwn<CameraShakeTransmitter>(bazuka.gameObject(), "a CameraShakeTransmitter", ctx);
        NeedReference(bazuka.barrelRotatable, "barrelRotatable", ctx);
        NeedReference(bazuka.bazukaAnimator, "bazukaAnimator", ctx);
        NeedReference(bazuka.shootSound, "shootSound", ctx);
        NeedReference(bazuka.shootEffect, "shootEffect", ctx);
        NeedReference(bazuka.target, "target", ctx);
      });
}

void JumperExplodeButtonController::Bind(engine::TypeBuilder<JumperExplodeButtonController>& type) {
  AddJumperFields(type)
      .Field("button", &JumperExplodeButtonController::button)
      .Field("explosive", &JumperExplodeButtonController::explosive)
      .Check([](const JumperExplodeButtonController& jumper, engine::BuildContext& ctx) {
        NeedReference(jumper.button, "button", ctx);
        NeedReference(jumper.explosive, "explosive", ctx);
      });
}

void JumperSwitcherController::Bind(engine::TypeBuilder<JumperSwitcherController>& type) {
  AddJumperFields(type)
      .Check([](const JumperSwitcherController& jumper, engine::BuildContext& ctx) {
        // The parent lies outside the object, so like a reference it is judged only in a real
        // load.
        if (ctx.DryRun()) return;
        const engine::GameObject* parent = jumper.gameObject().Parent();
        // Asks for the zone on the direct parent, the same place OnFirstActivate looks; otherwise
        // taps would do nothing.
        if (!parent || !parent->GetComponent<RotatableZone>()) ctx.Fail("a switcher jumper must be a child of a RotatableZone");
        // Its swipe and tap are shown by the animator alone.
        NeedReference(jumper.animator, "animator", ctx);
      });
}

}  // namespace game
