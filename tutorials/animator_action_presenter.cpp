#include "tutorials/animator_action_presenter.h"

#include "engine/animator.h"

namespace game {

void AnimatorActionPresenter::SetTrigger(const std::string& trigger) { objectAnimator->SetTrigger(trigger); }

}  // namespace game
