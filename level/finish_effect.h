#pragma once
// The finish's reaction: its celebration effect, whatever the phase (it only
// ever receives the landing).
#include "engine/component.h"
#include "world/reaction_script.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class FinishEffect : public engine::Component, public IReactionScript {
 public:
  void Act(Phase phase) override;
  // The fish is no longer alive on the finish, so nobody follows it there;
  // the answer is a plain "no" rather than a failure.
  bool IsSelfActionInProgress() override { return false; }

  void OnCreate() override;

 private:
  engine::ParticleEffect* effect = nullptr;
};

}  // namespace game
