#include "tutorials/jumper_bomb_action_presenter.h"

#include "level/jumper_gadgets.h"

namespace game {

void JumperBombActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Charge") {
    jumperBombController->ResetBomb();
    jumperBombController->Act(Phase::LANDING);
  } else if (trigger == "Reset") {
    jumperBombController->ResetBomb();
  }
}

void JumperBombActionPresenter::ResetPresenter() { jumperBombController->ResetBomb(); }

}  // namespace game
