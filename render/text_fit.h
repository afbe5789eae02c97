#pragma once
// Fitting a UI text into its box: lines break at spaces where they would run
// past the box's width, and a block that is still too large is drawn smaller,
// so a text never spills out of its box (Russian runs longer than English).
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "render/text.h"

namespace render {

struct FittedText {
  std::string text;  // with the line breaks added
  float size = 0;    // em size, at most the size asked for
};

// `box` is the box's width and height in canvas pixels. Explicit line breaks
// are kept; a single word wider than the box shrinks the text rather than
// being split. The size does not go below a quarter of `size`.
FittedText FitText(const TextRenderer& renderer, FontId font, std::string_view text, float size, glm::vec2 box);

}  // namespace render
