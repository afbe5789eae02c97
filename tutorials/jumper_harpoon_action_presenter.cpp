/*
 * Translates two trigger names into calls on a JumperHarpoonController and ignores other names.
 */
#include "tutorials/jumper_harpoon_action_presenter.h"

#include "bosses/jumper_harpoon_controller.h"
#include "engine/registry.h"
#include "tutorials/bind_helpers.h"

namespace game {

void JumperHarpoonActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Shoot") {
    jumperHarpoonController->Act(Phase::TAP);
  } else if (trigger == "Reset") {
    jumperHarpoonController->ForceRecharge();
  }
}

// Does the same as the Reset trigger, so a showing cut off after Shoot but before its own Reset
// still leaves the harpoon ready for the next one.
void JumperHarpoonActionPresenter::ResetPresenter() { jumperHarpoonController->ForceRecharge(); }

void JumperHarpoonActionPresenter::Bind(engine::TypeBuilder<JumperHarpoonActionPresenter>& type) {
  type.Field("jumperHarpoonController", &JumperHarpoonActionPresenter::jumperHarpoonController)
      .Check([](const JumperHarpoonActionPresenter& p, engine::BuildContext& ctx) {
        PresenterNeeds(p.jumperHarpoonController, "jumperHarpoonController", ctx);
      });
}

}  // namespace game
