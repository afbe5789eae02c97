/*
 * Plays out a button press and an explosion by switching a mine object, a particle effect and a
 * button animator. Down shows the mine again, so each loop's Explode has something to hide.
 */
#include "tutorials/mine_action_presenter.h"

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/registry.h"
#include "tutorials/bind_helpers.h"

namespace game {

void MineActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Explode") {
    explosionEffect->Play();
    mineAvatar->SetActive(false);
  } else if (trigger == "Up") {
    buttonAnimator->SetTrigger("Up");
  } else if (trigger == "Down") {
    buttonAnimator->SetTrigger("Down");
    mineAvatar->SetActive(true);
  }
}

// Only the mine is restored here; the button's animator and the effect are left as they are.
void MineActionPresenter::ResetPresenter() { mineAvatar->SetActive(true); }

void MineActionPresenter::Bind(engine::TypeBuilder<MineActionPresenter>& type) {
  type.Field("mineAvatar", &MineActionPresenter::mineAvatar)
      .Field("explosionEffect", &MineActionPresenter::explosionEffect)
      .Field("buttonAnimator", &MineActionPresenter::buttonAnimator)
      .Check([](const MineActionPresenter& p, engine::BuildContext& ctx) {
        // Each of the three is used without a null test in SetTrigger, so each is checked
        // separately.
        PresenterNeeds(p.mineAvatar, "mineAvatar", ctx);
        PresenterNeeds(p.explosionEffect, "explosionEffect", ctx);
        PresenterNeeds(p.buttonAnimator, "buttonAnimator", ctx);
      });
}

}  // namespace game
