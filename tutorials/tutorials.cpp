#include "tutorials/tutorials.h"

#include "engine/lookup.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "tutorials/tutorial_camera.h"
#include "tutorials/tutorial_for_level.h"

namespace game {

void Tutorials::OnFirstActivate() {
  tip = &engine::NeedChild<engine::Text>(tutorialButton->gameObject(), "Tip");
  if (indexes.size() != tutorialsArray.size()) {
    log().Error("tutorialsArray.Length != indexes.Length");
    return;
  }
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    tutorials.emplace(indexes[i], tutorialsArray[i]);
    tutorialsArray[i]->gameObject().SetActive(false);
  }
}

bool Tutorials::Show(int index) {
  auto it = tutorials.find(index);
  if (it == tutorials.end()) return false;
  // A demonstration left running by a Hide for another level stops here, so
  // that two never run and write tips together.
  if (shown && shown != it->second) shown->Hide();
  tutorialCamera->Show();
  it->second->Show(tip);
  shown = it->second;
  isTutorialShown = true;
  return true;
}

void Tutorials::Hide(int index) {
  auto it = tutorials.find(index);
  if (isTutorialShown && it != tutorials.end()) {
    it->second->Hide();
    if (shown == it->second) shown = nullptr;
    isTutorialShown = false;
  }
  tutorialCamera->Hide();
}

}  // namespace game
