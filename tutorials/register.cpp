#include <set>

#include "engine/animator.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "tutorials/tutorial_camera.h"
#include "tutorials/tutorial_for_level.h"
#include "tutorials/tutorials.h"

namespace game {

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
  registry.Add<Tutorials>("Tutorials")
      .Field("tutorialsArray", &Tutorials::tutorialsArray)
      .Field("indexes", &Tutorials::indexes)
      .Field("tutorialCamera", &Tutorials::tutorialCamera)
      .Field("tutorialButton", &Tutorials::tutorialButton)
      .Check([](const Tutorials& t, engine::BuildContext& ctx) {
        if (!ctx.DryRun() && (!t.tutorialCamera || !t.tutorialButton))
          ctx.Fail("tutorials need a 'tutorialCamera' and a 'tutorialButton'");
        const std::set<int> distinct(t.indexes.begin(), t.indexes.end());
        if (distinct.size() != t.indexes.size()) ctx.Fail("a level index appears twice in 'indexes'");
      });
  registry.Add<TutorialCamera>("TutorialCamera")
      .Field("cameraAnimator", &TutorialCamera::cameraAnimator)
      .Check([](const TutorialCamera& c, engine::BuildContext& ctx) {
        if (!ctx.DryRun() && !c.cameraAnimator) ctx.Fail("a tutorial camera needs its 'cameraAnimator'");
      });
  registry.Add<TutorialForLevel>("TutorialForLevel")
      .Field("type", &TutorialForLevel::type)
      .Field("timeForAppearance", &TutorialForLevel::timeForAppearance)
      .Field("timeForEachState", &TutorialForLevel::timeForEachState);
}

}  // namespace game
