#pragma once
// Works a real bomb jumper: "Charge" lands on it (its countdown runs and it
// explodes), "Reset" arms it again. The fish is never on it, so the
// explosion hurts nobody; and since "Charge" arms it first, a showing hidden
// between the explosion and "Reset" never leaves a burnt platform whose next
// landing would kill.
#include "tutorials/tutorial_action_presenter.h"

namespace game {

class JumperBombController;

class JumperBombActionPresenter : public TutorialActionPresenter {
 public:
  // Editor field.
  JumperBombController* jumperBombController = nullptr;

  void SetTrigger(const std::string& trigger) override;
  // Armed, no countdown running.
  void ResetPresenter() override;
};

}  // namespace game
