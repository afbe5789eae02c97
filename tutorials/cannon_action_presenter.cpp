#include "tutorials/cannon_action_presenter.h"

#include "engine/animator.h"
#include "engine/object.h"
#include "level/cannon_controller.h"
#include "level/chargable.h"

namespace game {

void CannonActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Charge") {
    isHolding = true;
  } else if (trigger == "Shoot") {
    isHolding = false;
    cannonController->Act(Phase::HOLD_UP);
  } else if (cannonController->animator) {
    cannonController->animator->SetTrigger(trigger);
  }
}

void CannonActionPresenter::ResetPresenter() {
  isHolding = false;
  if (auto* chargable = cannonController->gameObject().GetComponent<Chargable>()) {
    chargable->ResetCharger();
    chargable->StopCharge();
  }
}

void CannonActionPresenter::Tick() {
  if (isHolding) cannonController->Act(Phase::HOLD);
}

}  // namespace game
