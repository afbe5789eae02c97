#pragma once
// Turns the trigger names of a demonstration's script into actions on the
// real level objects of the demonstration: the same operations a player's
// gestures reach in a level, or just an animation trigger.
#include <string>

#include "engine/component.h"

namespace game {

class TutorialActionPresenter : public engine::Component {
 public:
  // Names are compared exactly; a presenter ignores the names it does not know.
  virtual void SetTrigger(const std::string& trigger) = 0;
  // Puts the demonstration back as a fresh showing starts: nothing left held
  // or charging, nothing left exploded from a showing hidden half-way.
  virtual void ResetPresenter() {}
};

}  // namespace game
