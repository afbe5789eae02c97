#include "tutorials/jumper_tesla_action_presenter.h"

#include "bosses/grass_player_weapon.h"
#include "bosses/jumper_tesla_controller.h"

namespace game {

void JumperTeslaActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Shoot") jumperTeslaController->Act(Phase::TAP);
}

void JumperTeslaActionPresenter::ResetPresenter() {
  if (jumperTeslaController->tesla && jumperTeslaController->tesla->IsOn()) jumperTeslaController->tesla->Off();
}

}  // namespace game
