/*
 * Caches the object's reaction script at creation; without one, Act does nothing and
 * IsSelfActionInProgress returns false.
 */
#include "engine/object.h"
#include "world/reaction_script.h"

namespace game {

void ReactionReceiver::OnCreate() { script = gameObject().GetComponent<IReactionScript>(); }

void ReactionReceiver::Act(Phase phase) {
  if (script) script->Act(phase);
}

bool ReactionReceiver::IsSelfActionInProgress() { return script && script->IsSelfActionInProgress(); }

}  // namespace game
