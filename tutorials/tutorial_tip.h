#pragma once
// The one place the demonstrations ask for the text of a tip.
#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

namespace game {

// The tips of the demonstrations, numbered as the localization numbers them.
enum class TutorialMessage : std::int32_t {
  SWIPE_LEFT = 0,
  SWIPE_RIGHT = 1,
  TAP_TO_AIM = 2,
  HOLD_TO_FIRE = 3,
  JUMP_TO_EXPLODE = 4,
  PLATFORM_WITH_COUNTDOWN = 5,
  TAP_TO_FIRE = 6,
  TAP_TO_MOVE_PLATFORM = 7,
};

// The tip in the player's language at this moment.
std::string TutorialTip(engine::Runtime& runtime, TutorialMessage message);

}  // namespace game
