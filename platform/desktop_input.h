#pragma once
// Hands what the player did in the window to the game's runtime: fingers to
// its touch tracker (which turns them into one phase per frame), keys to its
// key list. Touches made on a full-screen ad go to the ad instead.
#include "platform/ad_layout.h"
#include "platform/input_events.h"

namespace engine {
class Runtime;
}

namespace platform {

// Call before the runtime's frame. Returns true when the window was put away
// (focus lost, minimised): the game pauses then, as it does on Escape.
bool FeedInput(const PlatformInput& input, engine::Runtime& runtime, AdTouchFilter& ads);

}  // namespace platform
