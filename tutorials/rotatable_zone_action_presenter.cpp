/*
 * Turns the "Shoot" step of a demonstration into a tap on the zone's switcher controller.
 */
#include "tutorials/rotatable_zone_action_presenter.h"

#include "engine/registry.h"
#include "level/jumper_gadgets.h"
#include "tutorials/bind_helpers.h"

namespace game {

void RotatableZone1ActionPresenter::SetTrigger(const std::string& trigger) {
  // Other names fall through. The "Wait" step of the rotatable zone's script therefore does
  // nothing here and serves only to show its tip.
  if (trigger == "Shoot") jumperSwitcherController->Act(Phase::TAP);
}

void RotatableZone1ActionPresenter::Bind(engine::TypeBuilder<RotatableZone1ActionPresenter>& type) {
  type.Field("jumperSwitcherController", &RotatableZone1ActionPresenter::jumperSwitcherController)
      .Check([](const RotatableZone1ActionPresenter& p, engine::BuildContext& ctx) {
        PresenterNeeds(p.jumperSwitcherController, "jumperSwitcherController", ctx);
      });
}

}  // namespace game
