#pragma once
// The picture of a tutorial's demonstration scene: it appears and disappears
// through its animation controller ("Appear", "Disappear").
#include "engine/component.h"

namespace engine {
class Animator;
}

namespace game {

class TutorialCamera : public engine::Component {
 public:
  // Editor field.
  engine::Animator* cameraAnimator = nullptr;

  void Show();
  void Hide();
  static void Bind(engine::TypeBuilder<TutorialCamera>& type);
};

}  // namespace game
