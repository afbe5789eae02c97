/*
 * Turns a demonstration's triggers into phases of a JumperBazukaController. The triggers only set
 * or clear isHolding, and Tick sends HOLD for as long as it is set. Both Charge and ResetPresenter
 * go through RenewTarget, so a showing starts with an unused target.
 */
#include "tutorials/bazuka_action_presenter.h"

#include "engine/assets.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "level/chargable.h"
#include "tutorials/bind_helpers.h"
#include "world/explosive_object.h"
#include "level/jumper_gadgets.h"

namespace game {

void BazukaActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Charge") {
    RenewTarget();
    isHolding = true;
  } else if (trigger == "Shoot") {
    // Cleared along with the release, so no later Tick sends HOLD after HOLD_UP.
    isHolding = false;
    jumperBazukaController->Act(Phase::HOLD_UP);
  }
}

void BazukaActionPresenter::ResetPresenter() {
  isHolding = false;
  if (auto* chargable = jumperBazukaController->gameObject().GetComponent<Chargable>()) {
    chargable->ResetCharger();
    chargable->StopCharge();
  }
  RenewTarget();
}

void BazukaActionPresenter::Tick() {
  if (isHolding) jumperBazukaController->Act(Phase::HOLD);
}

void BazukaActionPresenter::RenewTarget() {
  // Without a template or a target point nothing is replaced, and the controller keeps the
  // targetExplosive it already has.
  if (!targetTemplate || !jumperBazukaController->target) return;
  engine::Scene& scene = gameObject().scene();
  // The previous copy goes before its pointer is overwritten; otherwise each loop would leave one
  // more target in the scene.
  if (targetCopy) scene.Destroy(targetCopy);
  targetCopy = scene.Instantiate(*targetTemplate, jumperBazukaController->target);
  jumperBazukaController->targetExplosive = targetCopy->GetComponent<ExplosiveObject>();
}

void BazukaActionPresenter::Bind(engine::TypeBuilder<BazukaActionPresenter>& type) {
  type.Field("jumperBazukaController", &BazukaActionPresenter::jumperBazukaController)
      .Field("targetTemplate", &BazukaActionPresenter::targetTemplate)
      .Check([](const BazukaActionPresenter& p, engine::BuildContext& ctx) {
        PresenterNeeds(p.jumperBazukaController, "jumperBazukaController", ctx);
        if (!ctx.DryRun() && p.targetTemplate && !p.jumperBazukaController->target)
          ctx.Fail("a bazooka that gets fresh targets needs its 'target' point");
      });
}

}  // namespace game
