#pragma once
// Text: TrueType fonts rasterised on demand into glyph atlas textures, one
// set of atlases per font and pixel size, drawn through the canvas.
//
// Sizes are em sizes in canvas pixels, like font sizes everywhere; the
// atlases are rendered at the canvas's supersampled size so text stays sharp.
// Strings are UTF-8 ("загрузка" works with the bundled fonts); '\n' breaks
// lines.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/canvas.h"
#include "platform/rgba.h"

namespace platform {

// The fonts the game ships with: Debian's on the desktop; a browser has no
// font folder, so tools/web-build.sh packs the same files with the data.
#ifdef __EMSCRIPTEN__
#define LEAPFIN_FONT_DIR "/fonts/"
#else
#define LEAPFIN_FONT_DIR "/usr/share/fonts/truetype/dejavu/"
#endif
inline constexpr const char* kRegularFontPath = LEAPFIN_FONT_DIR "DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = LEAPFIN_FONT_DIR "DejaVuSans-Bold.ttf";
// Narrower, for the Russian texts, which run longer than the English ones.
inline constexpr const char* kCondensedFontPath = LEAPFIN_FONT_DIR "DejaVuSansCondensed.ttf";
#undef LEAPFIN_FONT_DIR

using FontId = int;

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre, Bottom };  // Centre balances the capitals, which reads as centred

struct TextStyle {
  FontId font = 0;
  float size = 24;  // em size, canvas pixels
  Rgba colour;
  HAlign halign = HAlign::Centre;
  VAlign valign = VAlign::Centre;
};

class TextRenderer {
 public:
  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Throws std::runtime_error naming the path if the file is missing or is
  // not a font.
  FontId LoadFont(const std::string& path);

  // Width of the widest line and height from the first line's ascent to the
  // last line's descent, in canvas pixels.
  glm::vec2 Measure(FontId font, std::string_view text, float size) const;

  // Draws `text` aligned inside the box from `lo` to `hi` (canvas pixels);
  // text larger than the box overflows it rather than being cut.
  void Draw(Canvas& canvas, std::string_view text, glm::vec2 lo, glm::vec2 hi, const TextStyle& style);

  int AtlasPageCount() const;

 private:
  struct Font;
  struct Atlas;
  struct Glyph;

  Atlas& AtlasFor(FontId font, int rasterSize);
  const Glyph& GlyphFor(Atlas& atlas, const Font& font, char32_t codePoint);
  const Font& FontAt(FontId font) const;

  SDL_Renderer* renderer_;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::map<std::pair<FontId, int>, std::unique_ptr<Atlas>> atlases_;
};

}  // namespace platform
