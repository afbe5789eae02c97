#pragma once
// What the player did since the last frame, in plain data for the game.
//
// Touches are the game's only pointer: the left mouse button is finger 0
// (SDL turns it into finger events), real touch-screen fingers get ids of
// their own that never clash with it. Positions are in the pixels of the
// window's drawing area (the canvas's pixels) with y measured upwards from
// the bottom edge, as phones report them.
#include <string>
#include <vector>

namespace platform {

struct FingerEvent {
  enum Kind { Down, Move, Up, Cancel };
  Kind kind = Down;
  long long fingerId = 0;
  float x = 0, y = 0;
};

struct PlatformInput {
  std::vector<FingerEvent> fingers;  // in the order they happened
  std::vector<std::string> keys;     // keys pressed, lower-case SDL names: "escape", "c", "f11", "space"
  bool quit = false;
  bool focusLost = false;
  bool focusGained = false;
  bool minimized = false;
  bool restored = false;
  bool toggleFullscreen = false;  // F11 or Alt+Enter
  int width = 0;                  // of the area finger positions are measured in
  int height = 0;
};

// Fingers that are down right now, so they can be cancelled when the window
// loses focus or is minimised (their Up would never come).
struct TouchState {
  struct Finger {
    long long id;
    float x, y;
  };
  std::vector<Finger> down;
};

// Adds a finger's event to `input`, keeping `touches` up to date: a Down
// for a finger already down, or a Move or Up for one that is not (it went
// down before the game was listening, or was cancelled), is dropped.
void AddFinger(FingerEvent::Kind kind, long long id, float x, float y, TouchState& touches, PlatformInput& input);
// Cancels every finger that is down (the window lost focus or went away:
// their Up would never come).
void CancelAllFingers(TouchState& touches, PlatformInput& input);

class Window;

// Drains the window system's event queue into a fresh PlatformInput, with
// `window`'s drawable size as width/height.
PlatformInput PollInput(const Window& window, TouchState& touches);

// Sleeps until an event arrives or `milliseconds` have passed (a minimised
// window waiting to come back).
void WaitForEvents(int milliseconds);

}  // namespace platform
