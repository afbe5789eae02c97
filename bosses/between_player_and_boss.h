#pragma once
// The camera's anchor on a boss level: it sits midway between the fish and
// the boss, so both stay in view. It stands still before the fish is handed
// over and after the boss is beaten.
#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace game {

class BetweenPlayerAndBoss : public engine::Component {
 public:
  engine::GameObject* player = nullptr;  // set by Boss::SetPlayer, cleared at the defeat
  engine::GameObject* boss = nullptr;    // editor field

  void PhysicsTick() override;
  static void Bind(engine::TypeBuilder<BetweenPlayerAndBoss>& type);
};

}  // namespace game
