#include "tutorials/mine_action_presenter.h"

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/particles.h"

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

void MineActionPresenter::ResetPresenter() { mineAvatar->SetActive(true); }

}  // namespace game
