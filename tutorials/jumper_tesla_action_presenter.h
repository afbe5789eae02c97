#pragma once
// Works a real tesla switch jumper: "Shoot" taps it, so its post switches
// on, or off again.
#include "tutorials/tutorial_action_presenter.h"

namespace game {

class JumperTeslaController;

class JumperTeslaActionPresenter : public TutorialActionPresenter {
 public:
  // Editor field.
  JumperTeslaController* jumperTeslaController = nullptr;

  void SetTrigger(const std::string& trigger) override;
  // The post off.
  void ResetPresenter() override;
  static void Bind(engine::TypeBuilder<JumperTeslaActionPresenter>& type);
};

}  // namespace game
