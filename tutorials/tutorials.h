#pragma once
// Which level opens with which tutorial: shows a level's demonstration, with
// the tutorial camera, when the level is loaded and hides it when play
// begins. The overlay's button is tapped to start playing; its child "Tip"
// carries the tip text that the demonstrations write.
#include <map>
#include <vector>

#include "engine/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class TutorialCamera;
class TutorialForLevel;

class Tutorials : public engine::Component {
 public:
  // Editor fields. indexes[i] is the level index (from 0) of tutorialsArray[i].
  std::vector<TutorialForLevel*> tutorialsArray;
  std::vector<int> indexes;
  TutorialCamera* tutorialCamera = nullptr;
  engine::Button* tutorialButton = nullptr;

  // Shows the tutorial of level `index`; false when it has none.
  bool Show(int index);
  // Hides the tutorial of level `index` if it is the one shown; always hides
  // the tutorial camera.
  void Hide(int index);

  void OnFirstActivate() override;

  bool IsTutorialShown() const { return isTutorialShown; }
  engine::Text* Tip() const { return tip; }
  static void Bind(engine::TypeBuilder<Tutorials>& type);

 private:
  engine::Text* tip = nullptr;
  bool isTutorialShown = false;
  std::map<int, TutorialForLevel*> tutorials;
  // The demonstration on screen, if any.
  TutorialForLevel* shown = nullptr;
};

}  // namespace game
