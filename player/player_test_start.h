#pragma once
// A stand-in for the game flow in test scenes: at its first activation it
// puts the fish on a start object and lets it play, as level setup and the
// start of play do in the game.
#include <string>

#include "engine/component.h"

namespace game {

class InteractiveObject;
class Player;

class PlayerTestStart : public engine::Component {
 public:
  Player* player = nullptr;
  InteractiveObject* start = nullptr;
  // Pressing this key puts the helmet on, so that a scripted run can test it.
  std::string helmetKey = "h";

  void OnFirstActivate() override;
  void Tick() override;
  static void Bind(engine::TypeBuilder<PlayerTestStart>& type);
};

}  // namespace game
