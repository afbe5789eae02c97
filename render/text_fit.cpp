/*
 * Fits a text by trial: each pass wraps the original string at one size, measures the result, and
 * tries again 6% smaller until width and height both fit or the floor is reached.
 */
#include "render/text_fit.h"

#include <algorithm>

namespace render {
namespace {

// Greedy: as many words on each line as fit the width.
std::string Wrap(const TextRenderer& renderer, FontId font, std::string_view text, float size, float width) {
  std::string out;
  std::size_t lineStart = 0;
  // "<=" gives a text ending in '\n' one more pass with an empty line, so that break is kept.
  while (lineStart <= text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    std::string current;
    std::size_t wordStart = 0;
    while (wordStart <= line.size()) {
      std::size_t wordEnd = line.find(' ', wordStart);
      if (wordEnd == std::string_view::npos) wordEnd = line.size();
      const std::string_view word = line.substr(wordStart, wordEnd - wordStart);
      std::string longer = current.empty() ? std::string(word) : current + " " + std::string(word);
      // A line's first word is taken unmeasured, so a word that is too wide stands alone and
      // leaves the shrinking to FitText.
      if (!current.empty() && renderer.Measure(font, longer, size).x > width) {
        out += current + "\n";
        current = std::string(word);
      } else {
        current = std::move(longer);
      }
      wordStart = wordEnd + 1;
    }
    out += current;
    if (lineEnd < text.size()) out += "\n";
    lineStart = lineEnd + 1;
  }
  return out;
}

}  // namespace

FittedText FitText(const TextRenderer& renderer, FontId font, std::string_view text, float size, glm::vec2 box) {
  FittedText fitted{std::string(text), size};
  if (text.empty() || size <= 0) return fitted;
  const float smallest = 0.25f * size;
  // From 24 the sizes run 24, 22.56, 21.2 and so on; the last is clamped to 6 and returned even if
  // it still overflows.
  for (float s = size;; s *= 0.94f) {
    fitted.size = std::max(s, smallest);
    fitted.text = Wrap(renderer, font, text, fitted.size, box.x);
    const glm::vec2 measured = renderer.Measure(font, fitted.text, fitted.size);
    if ((measured.x <= box.x && measured.y <= box.y) || s <= smallest) return fitted;
  }
}

}  // namespace render
