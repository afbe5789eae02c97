#include <set>
#include <string>

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "level/cannon_controller.h"
#include "world/interactive_object.h"
#include "level/jumper_gadgets.h"
#include "bosses/jumper_harpoon_controller.h"
#include "bosses/jumper_tesla_controller.h"
#include "tutorials/animator_action_presenter.h"
#include "tutorials/bazuka_action_presenter.h"
#include "tutorials/cannon_action_presenter.h"
#include "tutorials/demo_fish.h"
#include "tutorials/jumper_bomb_action_presenter.h"
#include "tutorials/jumper_harpoon_action_presenter.h"
#include "tutorials/jumper_tesla_action_presenter.h"
#include "tutorials/mine_action_presenter.h"
#include "tutorials/rotatable_zone_action_presenter.h"
#include "tutorials/tutorial_camera.h"
#include "tutorials/tutorial_for_level.h"
#include "tutorials/tutorial_script.h"
#include "tutorials/tutorials.h"

namespace game {

namespace {

// A presenter's references are scene data; in a dry run (a template checked
// on its own) they cannot be resolved yet.
void Need(bool present, const char* field, engine::BuildContext& ctx) {
  if (!ctx.DryRun() && !present) ctx.Fail(std::string("the presenter needs its '") + field + "'");
}

}  // namespace

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
  registry.Add<Tutorials>("Tutorials")
      .Field("tutorialsArray", &Tutorials::tutorialsArray)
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
  registry.Add<TutorialCamera>("TutorialCamera")
      .Field("cameraAnimator", &TutorialCamera::cameraAnimator)
      .Check([](const TutorialCamera& c, engine::BuildContext& ctx) {
        if (!ctx.DryRun() && !c.cameraAnimator) ctx.Fail("a tutorial camera needs its 'cameraAnimator'");
      });
  registry.Add<TutorialForLevel>("TutorialForLevel")
      .Field("objectType", &TutorialForLevel::type)
      .Field("timeForAppearance", &TutorialForLevel::timeForAppearance)
      .Field("timeForEachState", &TutorialForLevel::timeForEachState)
      .Field("topic", &TutorialForLevel::topic)
      .Check([](const TutorialForLevel& t, engine::BuildContext& ctx) {
        if (!t.topic.empty() && TutorialScriptForTopic(t.topic).empty()) {
          std::string known;
          for (const std::string& name : TutorialTopics()) known += (known.empty() ? "'" : ", '") + name + "'";
          ctx.Fail("no demonstration script has the topic '" + t.topic + "' (there are " + known + ")");
        }
        const std::span<const TutorialStep> script =
            t.topic.empty() ? TutorialScriptFor(t.type) : TutorialScriptForTopic(t.topic);
        if (!script.empty() && !t.gameObject().GetComponent<TutorialActionPresenter>())
          ctx.Fail("a demonstration needs a presenter on its own object");
      });

  registry.Add<AnimatorActionPresenter>("AnimatorActionPresenter")
      .Field("objectAnimator", &AnimatorActionPresenter::objectAnimator)
      .Check([](const AnimatorActionPresenter& p, engine::BuildContext& ctx) {
        Need(p.objectAnimator, "objectAnimator", ctx);
      });
  registry.Add<DemoFish>("DemoFish")
      .Field("timeFactor", &DemoFish::timeFactor)
      .Field("timeInFlightFactor", &DemoFish::timeInFlightFactor);
  registry.Add<CannonActionPresenter>("CannonActionPresenter")
      .Field("cannonController", &CannonActionPresenter::cannonController)
      .Field("fish", &CannonActionPresenter::fish)
      .Check([](const CannonActionPresenter& p, engine::BuildContext& ctx) {
        Need(p.cannonController, "cannonController", ctx);
      });
  registry.Add<JumperBombActionPresenter>("JumperBombActionPresenter")
      .Field("jumperBombController", &JumperBombActionPresenter::jumperBombController)
      .Field("fish", &JumperBombActionPresenter::fish)
      .Field("escape", &JumperBombActionPresenter::escape)
      .Check([](const JumperBombActionPresenter& p, engine::BuildContext& ctx) {
        Need(p.jumperBombController, "jumperBombController", ctx);
      });
  registry.Add<BazukaActionPresenter>("BazukaActionPresenter")
      .Field("jumperBazukaController", &BazukaActionPresenter::jumperBazukaController)
      .Field("targetTemplate", &BazukaActionPresenter::targetTemplate)
      .Check([](const BazukaActionPresenter& p, engine::BuildContext& ctx) {
        Need(p.jumperBazukaController, "jumperBazukaController", ctx);
        if (!ctx.DryRun() && p.targetTemplate && !p.jumperBazukaController->target)
          ctx.Fail("a bazooka that gets fresh targets needs its 'target' point");
      });
  registry.Add<RotatableZone1ActionPresenter>("RotatableZone1ActionPresenter")
      .Field("jumperSwitcherController", &RotatableZone1ActionPresenter::jumperSwitcherController)
      .Check([](const RotatableZone1ActionPresenter& p, engine::BuildContext& ctx) {
        Need(p.jumperSwitcherController, "jumperSwitcherController", ctx);
      });
  registry.Add<JumperHarpoonActionPresenter>("JumperHarpoonActionPresenter")
      .Field("jumperHarpoonController", &JumperHarpoonActionPresenter::jumperHarpoonController)
      .Check([](const JumperHarpoonActionPresenter& p, engine::BuildContext& ctx) {
        Need(p.jumperHarpoonController, "jumperHarpoonController", ctx);
      });
  registry.Add<JumperTeslaActionPresenter>("JumperTeslaActionPresenter")
      .Field("jumperTeslaController", &JumperTeslaActionPresenter::jumperTeslaController)
      .Check([](const JumperTeslaActionPresenter& p, engine::BuildContext& ctx) {
        Need(p.jumperTeslaController, "jumperTeslaController", ctx);
      });
  registry.Add<MineActionPresenter>("MineActionPresenter")
      .Field("mineAvatar", &MineActionPresenter::mineAvatar)
      .Field("explosionEffect", &MineActionPresenter::explosionEffect)
      .Field("buttonAnimator", &MineActionPresenter::buttonAnimator)
      .Check([](const MineActionPresenter& p, engine::BuildContext& ctx) {
        Need(p.mineAvatar, "mineAvatar", ctx);
        Need(p.explosionEffect, "explosionEffect", ctx);
        Need(p.buttonAnimator, "buttonAnimator", ctx);
      });
}

}  // namespace game
