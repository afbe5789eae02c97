#pragma once
// Works a real cannon: "Charge" holds it (the lamps charge, every frame
// until "Shoot"), "Shoot" releases it; any other name turns the barrel by
// its animation trigger without changing where the cannon aims.
#include "tutorials/tutorial_action_presenter.h"

namespace game {

class CannonController;

class CannonActionPresenter : public TutorialActionPresenter {
 public:
  // Editor field.
  CannonController* cannonController = nullptr;

  void SetTrigger(const std::string& trigger) override;
  // Nothing held, the lamps out.
  void ResetPresenter() override;
  bool IsHolding() const { return isHolding; }

  void Tick() override;

 private:
  bool isHolding = false;
};

}  // namespace game
