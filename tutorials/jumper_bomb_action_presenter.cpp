/*
 * Maps a demonstration's triggers onto a JumperBombController and an optional fish. Charge resets
 * the bomb before landing on it, so every loop begins from the same state whatever the last one
 * left behind.
 */
#include "tutorials/jumper_bomb_action_presenter.h"

#include "engine/registry.h"
#include "world/interactive_object.h"
#include "level/jumper_gadgets.h"
#include "tutorials/bind_helpers.h"
#include "tutorials/demo_fish.h"

namespace game {

void JumperBombActionPresenter::SetTrigger(const std::string& trigger) {
  if (trigger == "Charge") {
    jumperBombController->ResetBomb();
    jumperBombController->Act(Phase::LANDING);
    if (fish) fish->PutBack();
  } else if (trigger == "Leave") {
    // The landing position is read once, at this moment; the flight does not follow `escape` if it
    // moves later. Without `escape` the fish stays.
    if (fish && escape) fish->FlyTo(escape->LandingPosition());
  } else if (trigger == "Reset") {
    jumperBombController->ResetBomb();
  }
}

void JumperBombActionPresenter::ResetPresenter() {
  jumperBombController->ResetBomb();
  if (fish) fish->PutBack();
}

void JumperBombActionPresenter::Bind(engine::TypeBuilder<JumperBombActionPresenter>& type) {
  type.Field("jumperBombController", &JumperBombActionPresenter::jumperBombController)
      .Field("fish", &JumperBombActionPresenter::fish)
      .Field("escape", &JumperBombActionPresenter::escape)
      .Check([](const JumperBombActionPresenter& p, engine::BuildContext& ctx) {
        PresenterNeeds(p.jumperBombController, "jumperBombController", ctx);
      });
}

}  // namespace game
