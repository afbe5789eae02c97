// The page's input: the page's script (platform/web/host.js) queues what
// the player did in the page (touches, the mouse's left button, keys, the
// page hidden or shown, focus) and the frame drains the queue here, as the
// desktop drains SDL's. A real touch is finger identifier + 1, the mouse is
// finger 0, as on the desktop; positions arrive as fractions of the canvas.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "platform/input_events.h"
#include "platform/window.h"

namespace platform {
namespace {

// What host.js queues; the numbers are the page's and this file's alone.
// The fingers' four come in FingerEvent's order.
enum PageEvent { kNone = 0, kDown, kMove, kUp, kCancel, kKey, kHidden, kShown, kBlur, kFocus };
static_assert(kMove - kDown == FingerEvent::Move - FingerEvent::Down);
static_assert(kUp - kDown == FingerEvent::Up - FingerEvent::Down);
static_assert(kCancel - kDown == FingerEvent::Cancel - FingerEvent::Down);

// The next queued event: its kind, and in `fields` the finger's id and its
// place (0..1 from the canvas's top left), or in `key` the key's name.
EM_JS(int, leapfin_next_event, (double* fields, char* key, int keySize), {
  var e = Module.leapfinHost.nextEvent();
  if (!e) return 0;
  if (e.key) stringToUTF8(e.key, key, keySize);
  HEAPF64[fields >> 3] = e.id || 0;
  HEAPF64[(fields >> 3) + 1] = e.x || 0;
  HEAPF64[(fields >> 3) + 2] = e.y || 0;
  return e.kind;
});

// The page's size follows the play area before the frame reads it.
EM_JS(void, leapfin_follow_canvas_size, (), { Module.leapfinHost.followCanvasSize(); });

}  // namespace

PlatformInput PollInput(const Window& window, TouchState& touches) {
  PlatformInput input;
  leapfin_follow_canvas_size();
  const glm::ivec2 size = window.DrawableSize();
  input.width = size.x;
  input.height = size.y;
  double fields[3];
  char key[32];
  for (int kind; (kind = leapfin_next_event(fields, key, sizeof key)) != kNone;) {
    const long long id = static_cast<long long>(fields[0]);
    const float x = static_cast<float>(fields[1]) * static_cast<float>(input.width);
    const float y = (1.0f - static_cast<float>(fields[2])) * static_cast<float>(input.height);
    switch (kind) {
      case kDown:
      case kMove:
      case kUp:
      case kCancel:
        AddFinger(static_cast<FingerEvent::Kind>(FingerEvent::Down + (kind - kDown)), id, x, y, touches, input);
        break;
      case kKey:
        input.keys.emplace_back(key);
        break;
      case kHidden:
        input.minimized = true;
        CancelAllFingers(touches, input);
        break;
      case kShown:
        input.restored = true;
        break;
      case kBlur:
        input.focusLost = true;
        CancelAllFingers(touches, input);
        break;
      case kFocus:
        input.focusGained = true;
        break;
      default:
        break;
    }
  }
  return input;
}

void WaitForEvents(int) {}

}  // namespace platform

#endif
