#include "tutorials/jumper_harpoon_action_presenter.h"

#include "bosses/jumper_harpoon_controller.h"

namespace game {

void JumperHarpoonActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Shoot") {
    jumperHarpoonController->Act(Phase::TAP);
  } else if (trigger == "Reset") {
    jumperHarpoonController->ForceRecharge();
  }
}

void JumperHarpoonActionPresenter::ResetPresenter() { jumperHarpoonController->ForceRecharge(); }

}  // namespace game
