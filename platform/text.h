#pragma once
// Text: TrueType fonts rasterised on demand into glyph atlas textures, one
// set of atlases per font and pixel size, drawn through the canvas.
//
// Sizes are em sizes in canvas pixels, like font sizes everywhere; glyphs are
// rasterised at that size and land on whole pixels, so text stays sharp.
// Strings are UTF-8 ("загрузка" works with the bundled fonts); '\n' breaks
// lines. Each string is laid out once per font and size and kept, so a
// frame only places its glyph quads.
//
// An outlined text is drawn twice, not once per point round the ring: its
// ring glyphs (each glyph's coverage grown by the ring's width, rasterised
// once into atlases of their own) in the ring's colour, then the glyphs.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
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
  Rgba outline{0, 0, 0, 0};  // the ring round every glyph; none while transparent
  float outlineWidth = 0;     // canvas pixels, in steps of half a pixel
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
  // Strings laid out and kept.
  size_t LayoutCount() const { return layouts_.size(); }

 private:
  struct Font;
  struct Atlas;
  struct Glyph;
  struct Layout;
  // `ring`: the outline's width in half pixels, 0 for the glyphs themselves.
  struct LayoutKey {
    FontId font;
    int rasterSize;
    int ring;
    std::string text;
  };
  // Orders keys, and finds one from a string_view without making a string.
  struct LayoutOrder {
    using is_transparent = void;
    struct View {
      FontId font;
      int rasterSize;
      int ring;
      std::string_view text;
    };
    static View Of(const LayoutKey& k) { return {k.font, k.rasterSize, k.ring, k.text}; }
    static View Of(const View& v) { return v; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const View x = Of(a), y = Of(b);
      if (x.font != y.font) return x.font < y.font;
      if (x.rasterSize != y.rasterSize) return x.rasterSize < y.rasterSize;
      if (x.ring != y.ring) return x.ring < y.ring;
      return x.text < y.text;
    }
  };

  Atlas& AtlasFor(FontId font, int rasterSize, int ring);
  const Glyph& GlyphFor(Atlas& atlas, const Font& font, char32_t codePoint);
  const Font& FontAt(FontId font) const;
  const Layout& LayoutFor(FontId font, int rasterSize, int ring, std::string_view text);
  void DrawLayout(Canvas& canvas, const Layout& layout, const Font& font, float unit, glm::vec2 lo, glm::vec2 hi,
                  const TextStyle& style, Rgba colour);

  SDL_Renderer* renderer_;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::map<std::tuple<FontId, int, int>, std::unique_ptr<Atlas>> atlases_;
  std::map<LayoutKey, std::unique_ptr<Layout>, LayoutOrder> layouts_;
};

}  // namespace platform
