#pragma once
// The reaction of a plain jumper: its spring animation and jump sound on a
// swipe. Gadget jumpers derive from it and add their own response after the
// base one.
#include "engine/component.h"
#include "world/reaction_script.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class JumperController : public engine::Component, public IReactionScript {
 public:
  static constexpr const char* SWIPE_LEFT_TRIGGER = "Swipe Left";
  static constexpr const char* SWIPE_RIGHT_TRIGGER = "Swipe Right";

  engine::Animator* animator = nullptr;

  void Act(Phase phase) override;
  bool IsSelfActionInProgress() override;

  void OnFirstActivate() override;
  static void Bind(engine::TypeBuilder<JumperController>& type);

 protected:
  engine::AudioSource* jumpSound = nullptr;
};

}  // namespace game
