/*
 * Lets the player collect a can once: activation looks up the effect and sound, and the first
 * touch raises the worm delegate, plays both and deactivates the can.
 */
#include "level/worm_can.h"

#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "world/const.h"
#include "world/game_flow.h"

namespace game {

void WormCan::OnFirstActivate() {
  // Without a parent or an "effect" sibling both pointers stay null and the can is collected
  // silently.
  if (engine::GameObject* parent = gameObject().Parent()) {
    if (engine::GameObject* sibling = parent->Find("effect")) {
      effect = sibling->GetComponent<engine::ParticleEffect>();
      sound = sibling->GetComponent<engine::AudioSource>();
    }
  }
  isAlive = true;
}

void WormCan::OnTriggerEnter(const engine::Contact& contact) {
  if (!isAlive || contact.OtherTag() != Const::PLAYER_TAG) return;
  // Cleared before the delegate is raised, so a contact during its handlers cannot count twice.
  isAlive = false;
  GameFlow::collectWormDelegate.Raise(runtime());
  if (effect) effect->Play();
  if (sound) sound->Play();
  gameObject().SetActive(false);
}

}  // namespace game
