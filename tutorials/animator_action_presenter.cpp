/*
 * Forwards trigger names unchanged to the Animator in objectAnimator. SetTrigger uses that pointer
 * without testing it, so Bind registers a check that reports a missing reference outside dry runs.
 */
#include "tutorials/animator_action_presenter.h"

#include "engine/animator.h"
#include "engine/registry.h"
#include "tutorials/bind_helpers.h"

namespace game {

void AnimatorActionPresenter::SetTrigger(const std::string& trigger) { objectAnimator->SetTrigger(trigger); }

void AnimatorActionPresenter::Bind(engine::TypeBuilder<AnimatorActionPresenter>& type) {
  type.Field("objectAnimator", &AnimatorActionPresenter::objectAnimator)
      .Check([](const AnimatorActionPresenter& p, engine::BuildContext& ctx) {
        PresenterNeeds(p.objectAnimator, "objectAnimator", ctx);
      });
}

}  // namespace game
