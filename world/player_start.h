#pragma once
// The start descriptor of a level: on the "_PlayerStart" object of every level
// template, it says where the fish starts, what a can pays, and how the level
// looks (sky and lights) and plays (normal or boss fight).
#include "engine/component.h"
#include "engine/material.h"

namespace game {

class Boss;
class InteractiveObject;

class PlayerStart : public engine::Component {
 public:
  InteractiveObject* startInteractiveObject = nullptr;
  int priceForCan = 0;
  engine::Material skyboxMaterial;
  float directLightIntensity = 1.0f;
  float playerLightIntensity = 1.0f;
  bool isBossLevel = false;
  Boss* boss = nullptr;  // read only on a boss level, which must have one
};

}  // namespace game
