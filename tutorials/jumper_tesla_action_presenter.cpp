/*
 * Taps a JumperTeslaController on Shoot and ignores other trigger names.
 */
#include "tutorials/jumper_tesla_action_presenter.h"

#include "bosses/grass_player_weapon.h"
#include "bosses/jumper_tesla_controller.h"
#include "engine/registry.h"
#include "tutorials/bind_helpers.h"

namespace game {

void JumperTeslaActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Shoot") jumperTeslaController->Act(Phase::TAP);
}

void JumperTeslaActionPresenter::ResetPresenter() {
  // Because a tap toggles the post, a showing stopped midway could leave it on and reverse the
  // next one. The state is therefore tested and switched off directly, not tapped again.
  if (jumperTeslaController->tesla && jumperTeslaController->tesla->IsOn()) jumperTeslaController->tesla->Off();
}

void JumperTeslaActionPresenter::Bind(engine::TypeBuilder<JumperTeslaActionPresenter>& type) {
  type.Field("jumperTeslaController", &JumperTeslaActionPresenter::jumperTeslaController)
      .Check([](const JumperTeslaActionPresenter& p, engine::BuildContext& ctx) {
        PresenterNeeds(p.jumperTeslaController, "jumperTeslaController", ctx);
      });
}

}  // namespace game
