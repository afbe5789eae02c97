#pragma once
// The one place the demonstrations ask for the text of a tip.
#include <string>

#include "ui/localization.h"

namespace engine {
class Runtime;
}

namespace game {

using TutorialMessage = LocalizationController::TutorialMessage;

// The tip in the player's language at this moment.
std::string TutorialTip(engine::Runtime& runtime, TutorialMessage message);

}  // namespace game
