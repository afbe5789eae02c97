/*
 * Keeps the list of fingers held down in step with touch events and passes on only those that fit
 * it: a down, then moves, then one up or cancel.
 */
#include <algorithm>

#include "platform/input_events.h"

namespace platform {

void AddFinger(FingerEvent::Kind kind, long long id, float x, float y, TouchState& touches, PlatformInput& input) {
  auto found =
      std::find_if(touches.down.begin(), touches.down.end(), [id](const TouchState::Finger& f) { return f.id == id; });
  const bool down = found != touches.down.end();
  switch (kind) {
    case FingerEvent::Down:
      if (down) return;  // already down: the window system repeated itself
      touches.down.push_back({id, x, y});
      break;
    case FingerEvent::Move:
      if (!down) return;
      found->x = x, found->y = y;
      break;
    case FingerEvent::Up:
    case FingerEvent::Cancel:
      // Once CancelAllFingers has emptied the list, a finger's own late up stops here, so its end
      // is reported once.
      if (!down) return;
      touches.down.erase(found);
      break;
  }
  input.fingers.push_back({kind, id, x, y});
}

void CancelAllFingers(TouchState& touches, PlatformInput& input) {
  for (const TouchState::Finger& f : touches.down) input.fingers.push_back({FingerEvent::Cancel, f.id, f.x, f.y});
  touches.down.clear();
}

}  // namespace platform
