#include "tutorials/tutorial_tip.h"

#include "engine/runtime.h"

namespace game {

// Stands in for the localization's table until it is there: English only.
std::string TutorialTip(engine::Runtime&, TutorialMessage message) {
  switch (message) {
    case TutorialMessage::SWIPE_LEFT:
      return "Swipe left\nto jump left";
    case TutorialMessage::SWIPE_RIGHT:
      return "or swipe right\nto jump right";
    case TutorialMessage::TAP_TO_AIM:
      return "Tap to aim";
    case TutorialMessage::HOLD_TO_FIRE:
      return "Hold to fire!";
    case TutorialMessage::JUMP_TO_EXPLODE:
      return "Jump on the button\nto explode the bomb";
    case TutorialMessage::PLATFORM_WITH_COUNTDOWN:
      return "platform with\ncountdown";
    case TutorialMessage::TAP_TO_FIRE:
      return "tap to fire!";
    case TutorialMessage::TAP_TO_MOVE_PLATFORM:
      return "tap to move platform!";
  }
  return "";
}

}  // namespace game
