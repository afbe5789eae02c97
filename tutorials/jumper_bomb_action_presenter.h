#pragma once
// Works a real bomb jumper: "Charge" lands on it (its countdown runs and it
// explodes), "Reset" arms it again. The fish is never on it, so the
// explosion hurts nobody; and since "Charge" arms it first, a showing hidden
// between the explosion and "Reset" never leaves a burnt platform whose next
// landing would kill. With a fish standing on it, "Leave" sends the fish
// off to `escape` while the lamps still count, before the bomb goes off,
// and "Charge" puts it back on the platform.
#include "tutorials/tutorial_action_presenter.h"

namespace game {

class DemoFish;
class InteractiveObject;
class JumperBombController;

class JumperBombActionPresenter : public TutorialActionPresenter {
 public:
  // Editor field.
  JumperBombController* jumperBombController = nullptr;
  DemoFish* fish = nullptr;             // may be null
  InteractiveObject* escape = nullptr;  // where the fish leaves to

  void SetTrigger(const std::string& trigger) override;
  // Armed, no countdown running.
  void ResetPresenter() override;
  static void Bind(engine::TypeBuilder<JumperBombActionPresenter>& type);
};

}  // namespace game
