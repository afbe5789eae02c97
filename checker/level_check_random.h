#pragma once
// Random play for the level checker: seeded scripts of gestures made with no
// thought of the level, played in the real headless game, to measure how
// much a level asks of a player. A level most random scripts win asks for
// little; one that none wins asks for reading, timing or both.
//
// A script lasts 40 s; a level that opens with a tutorial has it tapped away
// at 0.5 s, before the first gesture. The gestures come 0.3 to 1.5 s apart:
//   - 40 %: a swipe left or right of 20 to 400 px over 1 to 14 frames,
//   - 10 %: a flick up or down of 20 to 400 px over 1 to 14 frames,
//   - 25 %: a tap of 1 to 6 frames,
//   - 25 %: a hold of 13 to 50 frames,
// all made in the middle of the screen, clear of the pause button at the top
// and the banner at the bottom. A script wins when the win panel comes before
// the fish's first death.
#include <cstdint>
#include <string>

namespace game::check {

struct Options;

constexpr double kRandomScriptSeconds = 40;

// The same seed gives the same script on every machine and library.
std::string RandomScript(std::uint64_t seed);

// The seed of script `script` of level `index` (both from 0).
std::uint64_t RandomSeed(int index, int script);

struct RandomPlay {
  bool won = false;
  double seconds = 0;  // of the game's clock when the win panel came (or the play ended)
};

// Plays one random script on level `index`. Throws engine::DataError.
RandomPlay PlayRandom(const Options& options, int index, std::uint64_t seed);

}  // namespace game::check
