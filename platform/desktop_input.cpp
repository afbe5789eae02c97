/*
 * Passes one batch of window input to the runtime: finger events in their order, then keys. Losing
 * the window is only reported to the caller, after the input has been delivered.
 */
#include "platform/desktop_input.h"

#include <cmath>

#include "engine/runtime.h"

namespace platform {

bool FeedInput(const PlatformInput& input, engine::Runtime& runtime, AdTouchFilter& ads) {
  const glm::vec2 screen(static_cast<float>(input.width), static_cast<float>(input.height));
  engine::TouchTracker& touches = runtime.touches();
  for (const FingerEvent& f : input.fingers) {
    // The ad filter sees each event first, with its unrounded position; what it takes never
    // reaches the touch tracker.
    if (ads.Take(f, runtime.services().ads, screen)) continue;
    // Whole pixels, the finest the screen shows: the session's recording
    // carries them in a few digits.
    const engine::Vec2 at(std::round(f.x), std::round(f.y));
    switch (f.kind) {
      case FingerEvent::Down:
        touches.Down(f.fingerId, at);
        break;
      case FingerEvent::Move:
        touches.Move(f.fingerId, at);
        break;
      case FingerEvent::Up:
        touches.Up(f.fingerId, at);
        break;
      case FingerEvent::Cancel:
        touches.Cancel(f.fingerId);
        break;
    }
  }
  for (const std::string& key : input.keys) runtime.PressKey(key);
  return input.focusLost || input.minimized;
}

}  // namespace platform
