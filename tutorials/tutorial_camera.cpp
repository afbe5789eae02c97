#include "tutorials/tutorial_camera.h"

#include "engine/animator.h"
#include "engine/object.h"

namespace game {

void TutorialCamera::Show() {
  gameObject().SetActive(true);
  cameraAnimator->SetTrigger("Appear");
}

void TutorialCamera::Hide() {
  cameraAnimator->SetTrigger("Disappear");
  gameObject().SetActive(false);
}

}  // namespace game
