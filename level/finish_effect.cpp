/*
 * Finds the particle effect on the child named "effect" at creation and plays it on every Act, if
 * there is one.
 */
#include "level/finish_effect.h"

#include "engine/object.h"
#include "engine/particles.h"

namespace game {

void FinishEffect::OnCreate() {
  if (engine::GameObject* child = gameObject().Find("effect")) effect = child->GetComponent<engine::ParticleEffect>();
}

void FinishEffect::Act(Phase) {
  if (effect) effect->Play();
}

}  // namespace game
