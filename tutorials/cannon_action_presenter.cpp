/*
 * Drives a CannonController from trigger names and, when there is a fish, flies it to the chosen
 * successor. Turning triggers record the aim, Tick repeats HOLD between Charge and Shoot, and
 * Shoot releases the cannon before Launch reads the aim.
 */
#include "tutorials/cannon_action_presenter.h"

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "level/cannon_controller.h"
#include "level/chargable.h"
#include "world/interactive_object.h"
#include "tutorials/bind_helpers.h"
#include "tutorials/demo_fish.h"

namespace game {

void CannonActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Charge") {
    isHolding = true;
  } else if (trigger == "Shoot") {
    isHolding = false;
    cannonController->Act(Phase::HOLD_UP);
    Launch();
  } else {
    // The numbers index nextObjects, so Left followed by Shoot flies the fish to nextObjects[0]. A
    // name other than these three keeps the earlier aim but still reaches the animator.
    if (trigger == "Left") aim = 0;
    if (trigger == "Up") aim = 1;
    if (trigger == "Right") aim = 2;
    if (trigger == "Up" && fish) fish->PutBack();
    if (cannonController->animator) cannonController->animator->SetTrigger(trigger);
  }
}

void CannonActionPresenter::Launch() {
  if (!fish) return;
  const auto* node = cannonController->gameObject().GetComponent<InteractiveObject>();
  // A cannon may have fewer than three successors or an empty slot: with two entries, aim 2
  // launches nothing and the fish stays put.
  if (!node || aim >= static_cast<int>(node->nextObjects.size()) || !node->nextObjects[static_cast<std::size_t>(aim)]) return;
  fish->FlyTo(node->nextObjects[static_cast<std::size_t>(aim)]->LandingPosition());
}

void CannonActionPresenter::ResetPresenter() {
  isHolding = false;
  // Matches the Up trigger and the field's initial value.
  aim = 1;
  if (fish) fish->PutBack();
  if (auto* chargable = cannonController->gameObject().GetComponent<Chargable>()) {
    chargable->ResetCharger();
    chargable->StopCharge();
  }
}

void CannonActionPresenter::Tick() {
  if (isHolding) cannonController->Act(Phase::HOLD);
}

void CannonActionPresenter::Bind(engine::TypeBuilder<CannonActionPresenter>& type) {
  type.Field("cannonController", &CannonActionPresenter::cannonController)
      .Field("fish", &CannonActionPresenter::fish)
      .Check([](const CannonActionPresenter& p, engine::BuildContext& ctx) {
        PresenterNeeds(p.cannonController, "cannonController", ctx);
      });
}

}  // namespace game
