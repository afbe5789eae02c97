#pragma once
// Works a real cannon: "Charge" holds it (the lamps charge, every frame
// until "Shoot"), "Shoot" releases it; any other name turns the barrel by
// its animation trigger without changing where the cannon aims. With a
// fish, "Shoot" launches it along the aim: to the target the barrel was
// last turned to ("Left", "Up", "Right": the cannon's successors 0, 1, 2),
// and "Up", which opens every loop, puts it back on the barrel.
#include "tutorials/tutorial_action_presenter.h"

namespace game {

class CannonController;
class DemoFish;

class CannonActionPresenter : public TutorialActionPresenter {
 public:
  // Editor field.
  CannonController* cannonController = nullptr;
  DemoFish* fish = nullptr;  // may be null

  void SetTrigger(const std::string& trigger) override;
  // Nothing held, the lamps out.
  void ResetPresenter() override;
  bool IsHolding() const { return isHolding; }
  int Aim() const { return aim; }

  void Tick() override;
  static void Bind(engine::TypeBuilder<CannonActionPresenter>& type);

 private:
  void Launch();

  bool isHolding = false;
  int aim = 1;  // the successor the barrel was last turned to
};

}  // namespace game
