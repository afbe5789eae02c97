#pragma once
// One tutorial demonstration: a small scene that operates one kind of level
// object in a loop while the overlay's tip text names the gesture. Shown by
// the tutorial manager when its level is loaded, hidden when play begins.
//
// Its script (tutorial_script.h, by `type`) runs after every frame's ticks,
// at most one step a frame, and hands the triggers to the presenter on the
// same object. The demonstration stands far from the level, where only the
// tutorial camera looks; its objects are never the fish's, and their shots
// do not shake the game's camera.
#include <span>
#include <string>

#include "engine/component.h"
#include "world/const.h"
#include "tutorials/tutorial_script.h"

namespace engine {
class Text;
}

namespace game {

class TutorialActionPresenter;

class TutorialForLevel : public engine::Component {
 public:
  // Editor fields.
  InteractiveObjectType type = InteractiveObjectType::JUMPER_SIMPLE;
  // When set, the script of this topic (tutorial_script.h) instead of the
  // kind's: the demonstration teaches a hazard or a moving support.
  std::string topic;
  float timeForAppearance = 1.0f;  // before the first step of a loop
  float timeForEachState = 1.5f;   // between the following steps

  // Starts the demonstration afresh from its first step; tips go to `text`.
  void Show(engine::Text* text);
  // Empties the tip and stops the demonstration.
  void Hide();

  bool IsShowTime() const { return isShowTime; }
  engine::Text* Tip() const { return tip; }
  float StartTime() const { return startTime; }
  int StateIndex() const { return stateIndex; }
  // What this demonstration teaches: its topic, or else its kind's name.
  std::string Subject() const;

  void OnCreate() override;
  void LateTick() override;
  static void Bind(engine::TypeBuilder<TutorialForLevel>& type);

 private:
  void KeepShakesInside();

  TutorialActionPresenter* actionPresenter = nullptr;
  bool isShowTime = false;
  float startTime = 0;
  engine::Text* tip = nullptr;
  int stateIndex = 0;
  bool resetPending = false;  // the presenter is reset before the first step
};

}  // namespace game
