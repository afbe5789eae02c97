#pragma once
// One tutorial demonstration: a small scene that operates one kind of level
// object in a loop while the overlay's tip text names the gesture. Shown by
// the tutorial manager when its level is loaded, hidden when play begins.
#include "engine/component.h"
#include "game/const.h"

namespace engine {
class Text;
}

namespace game {

class TutorialForLevel : public engine::Component {
 public:
  // Editor fields.
  InteractiveObjectType type = InteractiveObjectType::JUMPER_SIMPLE;
  float timeForAppearance = 1.0f;  // before the first step of a loop
  float timeForEachState = 1.5f;   // between the following steps

  // Starts the demonstration from its first step; tips go to `text`.
  void Show(engine::Text* text);
  // Empties the tip and stops the demonstration.
  void Hide();

  bool IsShowTime() const { return isShowTime; }
  engine::Text* Tip() const { return tip; }
  float StartTime() const { return startTime; }
  int StateIndex() const { return stateIndex; }

 private:
  bool isShowTime = false;
  float startTime = 0;
  engine::Text* tip = nullptr;
  int stateIndex = 0;
};

}  // namespace game
