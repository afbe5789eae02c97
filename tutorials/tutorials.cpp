#include "tutorials/tutorials.h"

#include <set>
#include <string>

#include "engine/lookup.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/registry.h"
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
  // A demonstration left running by a Hide for another level (a level loaded
  // from the pause menu while a tutorial was up) stops here, so that two
  // never run and write tips together, and none stays over a level that has
  // no tutorial of its own.
  if (shown && (it == tutorials.end() || shown != it->second)) {
    shown->Hide();
    shown = nullptr;
    isTutorialShown = false;
  }
  if (it == tutorials.end()) return false;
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

void Tutorials::Bind(engine::TypeBuilder<Tutorials>& type) {
  type.Field("tutorialsArray", &Tutorials::tutorialsArray)
      .Field("indexes", &Tutorials::indexes)
      .Field("tutorialCamera", &Tutorials::tutorialCamera)
      .Field("tutorialButton", &Tutorials::tutorialButton)
      .Check([](const Tutorials& t, engine::BuildContext& ctx) {
        if (!ctx.DryRun() && (!t.tutorialCamera || !t.tutorialButton))
          ctx.Fail("tutorials need a 'tutorialCamera' and a 'tutorialButton'");
        for (const TutorialForLevel* demo : t.tutorialsArray) {
          if (!ctx.DryRun() && !demo) ctx.Fail("an entry of 'tutorialsArray' names no demonstration");
        }
        // Each demonstration goes with the level index at the same place.
        if (t.indexes.size() != t.tutorialsArray.size()) {
          ctx.Fail("'tutorialsArray' has " + std::to_string(t.tutorialsArray.size()) + " demonstrations, 'indexes' " +
                   std::to_string(t.indexes.size()) + " levels: one level for each");
        }
        const std::set<int> distinct(t.indexes.begin(), t.indexes.end());
        if (distinct.size() != t.indexes.size()) ctx.Fail("a level index appears twice in 'indexes'");
      });
}

}  // namespace game
