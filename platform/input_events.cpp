/*
 * Turns SDL's queued events into one PlatformInput a frame. PollInput pumps the queue, stores the
 * drawable size, then passes each event to TranslateEvent, which hands finger and window events to
 * their own helpers. The size has to be stored before a finger event is translated, because
 * positions are scaled by it. TouchState belongs to the caller and is not reset between polls, so
 * a finger pressed in one frame can be cancelled in a later one.
 */
#include "platform/input_events.h"

#include "platform/sdl_input.h"
#include "platform/sdl_window.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

void TranslateFinger(const SDL_TouchFingerEvent& e, Uint32 type, TouchState& touches, PlatformInput& input) {
  const long long id = GameFingerId(e.touchId, e.fingerId);
  const float x = e.x * static_cast<float>(input.width);
  // SDL reports y as a fraction measured down from the top, so it is flipped here: 0.25 in a
  // window 720 pixels high becomes 540.
  const float y = (1.0f - e.y) * static_cast<float>(input.height);
  switch (type) {
    case SDL_FINGERDOWN:
      return AddFinger(FingerEvent::Down, id, x, y, touches, input);
    case SDL_FINGERMOTION:
      return AddFinger(FingerEvent::Move, id, x, y, touches, input);
    case SDL_FINGERUP:
      return AddFinger(FingerEvent::Up, id, x, y, touches, input);
    default:
      return;
  }
}

void TranslateWindowEvent(const SDL_WindowEvent& e, TouchState& touches, PlatformInput& input) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input.focusLost = true;
      CancelAllFingers(touches, input);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      input.focusGained = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:  // also a browser page put in the background
      input.minimized = true;
      CancelAllFingers(touches, input);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      input.restored = true;
      break;
    default:
      break;
  }
}

}  // namespace

long long GameFingerId(SDL_TouchID touch, SDL_FingerID finger) {
  if (touch == SDL_MOUSE_TOUCHID) return 0;
  // Moving the ids up by one keeps 0 for the mouse: 0 becomes 1 and 4 becomes 5. Negative ids stay
  // as they are, so they cannot meet the shifted ones.
  return finger >= 0 ? finger + 1 : finger;
}

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // The cast to unsigned char matters for names outside ASCII: std::tolower is undefined for a
  // negative value other than EOF.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void TranslateEvent(const SDL_Event& event, TouchState& touches, PlatformInput& input) {
  switch (event.type) {
    case SDL_QUIT:
      input.quit = true;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(event.tfinger, event.type, touches, input);
      break;
    case SDL_KEYDOWN: {
      if (event.key.repeat) break;
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_UNKNOWN) break;
      const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
      // The key is still recorded below, so Alt+Enter gives both the toggle and "return".
      if (key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT))) input.toggleFullscreen = true;
      input.keys.push_back(KeyName(key));
      break;
    }
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window, touches, input);
      break;
    // Phones send these instead of window events when the game is put away.
    case SDL_APP_DIDENTERBACKGROUND:
      input.minimized = true;
      CancelAllFingers(touches, input);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      input.restored = true;
      break;
    default:
      break;
  }
}

PlatformInput PollInput(const Window& window, TouchState& touches) {
  PlatformInput input;
  SDL_PumpEvents();  // first, so a resize in the queue is already in the size
  SDL_GetWindowSizeInPixels(SdlWindow(window), &input.width, &input.height);
  // Taken straight from the queue just pumped: SDL_PollEvent would pump
  // again and queue and time a marker event of its own on every frame.
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    TranslateEvent(event, touches, input);
  return input;
}

// With a null event pointer SDL leaves the event in the queue, so the next PollInput still
// receives it.
void WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

}  // namespace platform
