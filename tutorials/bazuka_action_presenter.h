#pragma once
// Works a real bazooka jumper: "Charge" holds it (the lamps charge, every
// frame until "Shoot"), "Shoot" releases it and it fires at its target. A
// mine goes off only once, so each loop's "Charge" sets a fresh copy of
// `targetTemplate` at the bazooka's target point and aims at that.
#include "tutorials/tutorial_action_presenter.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace game {

class JumperBazukaController;

class BazukaActionPresenter : public TutorialActionPresenter {
 public:
  // Editor fields.
  JumperBazukaController* jumperBazukaController = nullptr;
  const engine::Template* targetTemplate = nullptr;  // may be empty: the bazooka's own target stays

  void SetTrigger(const std::string& trigger) override;
  // Nothing held, the lamps out, a whole target.
  void ResetPresenter() override;
  bool IsHolding() const { return isHolding; }

  void Tick() override;
  static void Bind(engine::TypeBuilder<BazukaActionPresenter>& type);

 private:
  void RenewTarget();

  bool isHolding = false;
  engine::GameObject* targetCopy = nullptr;
};

}  // namespace game
