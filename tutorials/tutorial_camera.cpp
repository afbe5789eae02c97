/*
 * Switches the demonstration camera's object on and off and sets the matching animator trigger, as
 * Tutorials shows or hides a level's demonstration.
 */
#include "tutorials/tutorial_camera.h"

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/registry.h"

namespace game {

void TutorialCamera::Show() {
  gameObject().SetActive(true);
  cameraAnimator->SetTrigger("Appear");
}

void TutorialCamera::Hide() {
  cameraAnimator->SetTrigger("Disappear");
  gameObject().SetActive(false);
}

void TutorialCamera::Bind(engine::TypeBuilder<TutorialCamera>& type) {
  type.Field("cameraAnimator", &TutorialCamera::cameraAnimator)
      .Check([](const TutorialCamera& c, engine::BuildContext& ctx) {
        // A dry run accepts a null reference; a real build does not.
        if (!ctx.DryRun() && !c.cameraAnimator) ctx.Fail("a tutorial camera needs its 'cameraAnimator'");
      });
}

}  // namespace game
