#pragma once
// Sets off the explosive on its own object when asked. Nothing in the game
// asks; a scene or a tool may.
#include "engine/component.h"

namespace game {

class ExplosiveObject;

class DeathSource : public engine::Component {
 public:
  void Action();

  void OnFirstActivate() override;
  static void Bind(engine::TypeBuilder<DeathSource>& type);

 private:
  ExplosiveObject* explosiveObject = nullptr;  // on the same object (checked when loaded)
};

}  // namespace game
