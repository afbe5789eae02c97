#pragma once
// Works a real rotatable zone through its switcher jumper: "Shoot" taps the
// switcher, and the zone slides its exit jumper to the other side (so it
// alternates from loop to loop).
#include "tutorials/tutorial_action_presenter.h"

namespace game {

class JumperSwitcherController;

class RotatableZone1ActionPresenter : public TutorialActionPresenter {
 public:
  // Editor field.
  JumperSwitcherController* jumperSwitcherController = nullptr;

  void SetTrigger(const std::string& trigger) override;
  static void Bind(engine::TypeBuilder<RotatableZone1ActionPresenter>& type);
};

}  // namespace game
