/*
 * Handles the player touching a mine or a cat house, and the explosions that end both. A touch
 * raises Player::deathDelegate; Explode can also be called from outside and records its result in
 * exploded. Exploding switches the collider off, which ends further touches.
 */
#include "level/explosives.h"

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "level/bind_helpers.h"
#include "world/const.h"
#include "player/camera_shake.h"
#include "player/player.h"

namespace game {

void Bomb::OnFirstActivate() {
  explosionEffect = gameObject().GetComponent<engine::AudioSource>();
  bombCollider = gameObject().GetComponent<engine::Collider>();
  shakeTransmitter = gameObject().GetComponent<CameraShakeTransmitter>();
  // The mine is armed only here: before its first activation both a touch and Explode do nothing.
  isAlive = true;
}

// The death comes first, then the mine goes off.
void Bomb::OnTriggerEnter(const engine::Contact& contact) {
  if (!isAlive || contact.OtherTag() != Const::PLAYER_TAG) return;
  Player::deathDelegate.Raise(runtime(), InteractiveObjectType::JUMPER_BOMB);
  Explode();
}

void Bomb::Explode() {
  if (!isAlive) return;
  if (effect) effect->Play();
  if (explosionEffect) explosionEffect->Play();
  if (shakeTransmitter) shakeTransmitter->Shake();
  // Hides the avatar child rather than the mine itself, whose own AudioSource has just been
  // started.
  if (avatar) avatar->SetActive(false);
  if (bombCollider) bombCollider->SetEnabled(false);
  isAlive = false;
  // Kept apart from isAlive, which is also false before the first activation.
  exploded = true;
}

void HouseWithCat::OnFirstActivate() { catCollider = gameObject().GetComponent<engine::Collider>(); }

void HouseWithCat::OnTriggerEnter(const engine::Contact& contact) {
  // There is no alive flag here: until the collider goes off, each entry of the player sets
  // "Attack" and raises the death again.
  if (contact.OtherTag() != Const::PLAYER_TAG) return;
  if (catAnimator) catAnimator->SetTrigger("Attack");
  Player::deathDelegate.Raise(runtime(), InteractiveObjectType::HOUSE_WITH_CAT_ZONE);
}

void HouseWithCat::Explode() {
  if (breakAnimator) breakAnimator->SetTrigger("Explode");
  if (catAnimator) catAnimator->SetTrigger("Kill");
  // Explode may come before the first activation, when the collider has not been looked up yet; it
  // must still be switched off.
  if (!catCollider) catCollider = gameObject().GetComponent<engine::Collider>();
  if (catCollider) catCollider->SetEnabled(false);
  exploded = true;
}

// The object's own active flag is the only record of a push, so switching the button back on also
// makes it unpushed. A hidden parent does not count as a push.
void ExplodeButton::Push() { gameObject().SetActive(false); }
bool ExplodeButton::IsPushed() const { return !gameObject().ActiveSelf(); }

void Bomb::Bind(engine::TypeBuilder<Bomb>& type) {
  type.Child("effect", &Bomb::effect, "effect")
      .Child("avatar", &Bomb::avatar, "avatar")
      .Check([](const Bomb& bomb, engine::BuildContext& ctx) {
        NeedOwn<engine::AudioSource>(bomb.gameObject(), "an AudioSource (the explosion)", ctx);
        NeedOwn<engine::Collider>(bomb.gameObject(), "a trigger volume", ctx);
        NeedOwn<CameraShakeTransmitter>(bomb.gameObject(), "a CameraShakeTransmitter", ctx);
      });
}

void HouseWithCat::Bind(engine::TypeBuilder<HouseWithCat>& type) {
  type.Field("breakAnimator", &HouseWithCat::breakAnimator)
      .Field("catAnimator", &HouseWithCat::catAnimator)
      .Check([](const HouseWithCat& house, engine::BuildContext& ctx) {
        NeedOwn<engine::Collider>(house.gameObject(), "a trigger volume (the cat)", ctx);
        NeedReference(house.breakAnimator, "breakAnimator", ctx);
        NeedReference(house.catAnimator, "catAnimator", ctx);
      });
}

}  // namespace game
