#pragma once
// The game's sound effects, made in code at start-up from oscillators,
// filtered noise and envelopes: nothing to load, the same on every platform.
#include <span>
#include <string_view>

#include "sound/mixer.h"

namespace sound {

// The names the game plays its sounds by ("slap1", "jump", "button", ...:
// the table in sounds.cpp), in the table's order.
std::span<const std::string_view> SoundNames();

// The loops that play under the game all the time: "music" and "bubbles"
// (the water around the fish).
std::span<const std::string_view> LoopNames();

// The named sound at `sampleRate`; an empty clip for a name not in SoundNames().
// Every clip starts and ends at silence, so it never clicks.
Clip SynthesizeSound(std::string_view name, int sampleRate);

// The named loop at `sampleRate` (empty for another name): seamless, its end
// runs into its beginning.
Clip SynthesizeLoop(std::string_view name, int sampleRate);

}  // namespace sound
