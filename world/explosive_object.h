#pragma once
// Something a bazooka, an explode button or a death source can set off from
// afar: a mine or the house with the cat.
#include "engine/component.h"

namespace game {

class ExplosiveObject : public engine::Component {
 public:
  virtual void Explode() = 0;
  // For the state dump and tests: whether it has gone off.
  virtual bool HasExploded() const = 0;
  // The hazard it is in the level checker's list of a level's hazards ("mine",
  // "cat house"); null for none.
  virtual const char* HazardName() const { return nullptr; }
};

}  // namespace game
