#pragma once
// SDL's events in the game's terms (input_events.h): for platform/ and the
// tests that hand-build events.
#include <string>

#include <SDL.h>

#include "platform/input_events.h"

namespace platform {

// The id the game sees for an SDL finger: 0 for the mouse, never 0 for a
// real touch.
long long GameFingerId(SDL_TouchID touch, SDL_FingerID finger);

// Lower-case SDL name of a key ("left alt", "return", "c").
std::string KeyName(SDL_Keycode key);

// Adds what one SDL event means to `input`; `input.width/height` must be set
// first (they scale finger positions). Mouse events are ignored: the left
// button already arrives as finger events.
void TranslateEvent(const SDL_Event& event, TouchState& touches, PlatformInput& input);

}  // namespace platform
