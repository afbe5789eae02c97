#include "engine/build_context.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/registry.h"
#include "level/cannon_controller.h"
#include "level/chargable.h"
#include "level/death_source.h"
#include "level/explosive_object.h"
#include "level/killer.h"
#include "level/finish_effect.h"
#include "level/interactive_object.h"
#include "level/jumper_controller.h"
#include "level/level_data_check.h"

namespace game {

namespace {

// A copy checked on its own (a template read from disk) cannot reach the
// scene objects its successors may name, so its graph is checked when it is
// placed in a scene.
void CheckNode(const InteractiveObject& node, engine::BuildContext& ctx) {
  if (ctx.DryRun()) return;
  const std::string problem = CheckSuccessors(node);
  if (!problem.empty()) ctx.Fail(problem);
  if (!node.gameObject().GetComponent<IReactionScript>()) ctx.Fail("a level node needs a reaction script on its own object");
}

template <class T>
engine::TypeBuilder<T> AddNodeFields(engine::TypeBuilder<T> type) {
  return type.Field("interactiveType", &T::interactiveType)
      .Field("isCurrent", &T::isCurrent)
      .Field("nextObjects", &T::nextObjects)
      .Field("landingOffset", &T::landingOffset)
      .Field("landingObject", &T::landingObject)
      .Field("isFollowLandingObject", &T::isFollowLandingObject)
      .Field("nextIndex", &T::nextIndex)
      .Field("isMainPath", &T::isMainPath);
}

}  // namespace

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
  AddNodeFields(registry.Add<InteractiveObject>("InteractiveObject")).Check(CheckNode);
  AddNodeFields(registry.Add<Zone>("Zone")).Field("jumperIn", &Zone::jumperIn).Field("jumperOut", &Zone::jumperOut);
  registry.Add<ReactionReceiver>("ReactionReceiver");
  registry.Add<JumperController>("JumperController").Field("animator", &JumperController::animator);
  registry.Add<CannonController>("CannonController")
      .Field("cannonRotatable", &CannonController::cannonRotatable)
      .Field("shootEffect", &CannonController::shootEffect)
      .Field("shootSound", &CannonController::shootSound);
  registry.Add<Chargable>("Chargable")
      .Field("timeForCharge", &Chargable::timeForCharge)
      .Field("chargingRenderers", &Chargable::chargingRenderers);
  registry.Add<FinishEffect>("FinishEffect");
  registry.Add<Killer>("Killer");
  registry.Add<DeathSource>("DeathSource").Check([](const DeathSource& source, engine::BuildContext& ctx) {
    if (!source.gameObject().GetComponent<ExplosiveObject>()) ctx.Fail("a death source needs an explosive (Bomb or HouseWithCat) on its own object");
  });
}

}  // namespace game
