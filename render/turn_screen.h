#pragma once
// What a phone held on its side shows: the game plays upright only, so the
// page hands it the whole screen in landscape and it pauses behind this
// screen, in its own flat style: the level's sky, a phone with the fish on
// it and an arrow turning it upright, and the words in the player's language.
#include <string>

#include <glm/glm.hpp>

#include "render/canvas.h"
#include "render/rgba.h"
#include "render/shape.h"
#include "render/text.h"

namespace render {

// A screen wider than it is tall.
inline bool IsTurned(glm::vec2 screen) { return screen.x > screen.y; }

// The words, from the game's localization.
struct TurnWords {
  std::string title;  // "Turn your phone"
  std::string line;   // what for, under it
};

struct TurnFonts {
  FontId regular;
  FontId bold;
};

// The sky of a scene that has none (the loading screen): the day's.
inline constexpr Rgba kTurnScreenSkyTop{0x5c / 255.0f, 0xc8 / 255.0f, 0xf0 / 255.0f, 1};
inline constexpr Rgba kTurnScreenSkyBottom{0xd8 / 255.0f, 0xf3 / 255.0f, 1, 1};

// Fills the whole canvas. `fish` may be null (a shape library without it):
// the phone is then drawn empty.
void DrawTurnScreen(Canvas& canvas, TextRenderer& text, TurnFonts fonts, const Shape* fish, Rgba skyTop,
                    Rgba skyBottom, const TurnWords& words);

}  // namespace render
