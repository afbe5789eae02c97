#pragma once
// The explode-button demonstration: "Down" presses the button and shows the
// mine, "Explode" blows the mine up (its effect plays, the mine goes),
// "Up" lets the button up. The mine here is only a picture: nothing in it
// can hurt.
#include "tutorials/tutorial_action_presenter.h"

namespace engine {
class Animator;
class GameObject;
class ParticleEffect;
}  // namespace engine

namespace game {

class MineActionPresenter : public TutorialActionPresenter {
 public:
  // Editor fields.
  engine::GameObject* mineAvatar = nullptr;
  engine::ParticleEffect* explosionEffect = nullptr;
  engine::Animator* buttonAnimator = nullptr;

  void SetTrigger(const std::string& trigger) override;
  // The mine back in its place.
  void ResetPresenter() override;
  static void Bind(engine::TypeBuilder<MineActionPresenter>& type);
};

}  // namespace game
