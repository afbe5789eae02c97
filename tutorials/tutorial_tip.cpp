/*
 * Fetches a tip's text, asking the runtime for its language every call.
 */
#include "tutorials/tutorial_tip.h"

#include "engine/runtime.h"

namespace game {

std::string TutorialTip(engine::Runtime& runtime, TutorialMessage message) {
  return LocalizationController::LocalizedMessage(message, runtime.Language());
}

}  // namespace game
