#pragma once
// Passes every trigger to an animation controller (the simple jumper's
// spring, or a demonstration's own little film).
#include "tutorials/tutorial_action_presenter.h"

namespace engine {
class Animator;
}

namespace game {

class AnimatorActionPresenter : public TutorialActionPresenter {
 public:
  // Editor field.
  engine::Animator* objectAnimator = nullptr;

  void SetTrigger(const std::string& trigger) override;
  static void Bind(engine::TypeBuilder<AnimatorActionPresenter>& type);
};

}  // namespace game
