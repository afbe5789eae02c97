#pragma once
// Hands what the player did in the window to the game's runtime: fingers to
// its touch tracker (which turns them into one phase per frame), keys to its
// key list. Touches made on a full-screen ad go to the ad instead.
#include "platform/ad_overlay.h"
#include "platform/input_events.h"

namespace engine {
class Runtime;
}

namespace platform {

// Call before the runtime's frame. Returns true when the game should pause
// as its pause button would: Escape, or the window put away (focus lost,
// minimised).
bool FeedInput(const PlatformInput& input, engine::Runtime& runtime, AdTouchFilter& ads);

}  // namespace platform
