#pragma once
// Works a real harpoon jumper: "Shoot" taps it (it fires when ready),
// "Reset" makes it ready again with the arrow back in the barrel.
#include "tutorials/tutorial_action_presenter.h"

namespace game {

class JumperHarpoonController;

class JumperHarpoonActionPresenter : public TutorialActionPresenter {
 public:
  // Editor field.
  JumperHarpoonController* jumperHarpoonController = nullptr;

  void SetTrigger(const std::string& trigger) override;
  // Ready, the arrow at rest.
  void ResetPresenter() override;
  static void Bind(engine::TypeBuilder<JumperHarpoonActionPresenter>& type);
};

}  // namespace game
