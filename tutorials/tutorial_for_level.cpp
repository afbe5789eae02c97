#include "tutorials/tutorial_for_level.h"

#include "engine/object.h"
#include "engine/ui.h"

namespace game {

void TutorialForLevel::Show(engine::Text* text) {
  gameObject().SetActive(true);
  isShowTime = true;
  tip = text;
  startTime = Now();
  stateIndex = 0;
}

void TutorialForLevel::Hide() {
  if (tip) tip->text = "";
  isShowTime = false;
  gameObject().SetActive(false);
}

}  // namespace game
