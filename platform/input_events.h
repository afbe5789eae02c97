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

#include <SDL.h>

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

// The id the game sees for an SDL finger: 0 for the mouse, never 0 for a
// real touch.
long long GameFingerId(SDL_TouchID touch, SDL_FingerID finger);

// Lower-case SDL name of a key ("left alt", "return", "c").
std::string KeyName(SDL_Keycode key);

// Adds what one SDL event means to `input`; `input.width/height` must be set
// first (they scale finger positions). Mouse events are ignored: the left
// button already arrives as finger events.
void TranslateEvent(const SDL_Event& event, TouchState& touches, PlatformInput& input);

// Drains SDL's event queue into a fresh PlatformInput, with `window`'s
// drawable size as width/height.
PlatformInput PollInput(SDL_Window* window, TouchState& touches);

}  // namespace platform
