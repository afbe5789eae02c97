#include "tutorials/rotatable_zone_action_presenter.h"

#include "level/jumper_gadgets.h"

namespace game {

void RotatableZone1ActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Shoot") jumperSwitcherController->Act(Phase::TAP);
}

}  // namespace game
