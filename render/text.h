#pragma once
// Text: TrueType fonts rasterised on demand into glyph atlas textures,
// drawn through the canvas.
//
// Sizes are em sizes in canvas pixels, like font sizes everywhere; glyphs are
// rasterised at that size and land on whole pixels, so text stays sharp.
// Strings are UTF-8 ("загрузка" works with the bundled fonts); '\n' breaks
// lines. Each string is laid out once per font and size and kept, so a
// frame only places its glyph quads.
//
// An outlined text is drawn twice, not once per point round the ring: its
// ring glyphs (each glyph's coverage grown by the ring's width, rasterised
// once like the glyphs) in the ring's colour, then the glyphs.
//
// Memory stays flat however long the game runs: the glyphs of every font,
// size and ring share a fixed number of atlas pages, and when they are all
// full the page drawn from longest ago is emptied for the new glyphs. A text
// whose size changes from frame to frame (a panel growing in) is drawn from
// the glyphs of a few fixed sizes, scaled, instead of rasterising every size
// it passes through; once its size holds for a frame it is rasterised at
// that size, crisp.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/gpu.h"
#include "render/canvas.h"
#include "render/rgba.h"

namespace render {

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
  // The atlas pages are `gpu`'s textures: it must outlive the renderer.
  explicit TextRenderer(platform::Gpu& gpu);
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

  // Marks the start of a frame, so a text's size can be told to be changing
  // from one frame to the next. Without it every size is rasterised as is.
  void NextFrame();

  // Most atlas pages there ever are (while no single text needs more), and
  // each page's side in texels.
  static constexpr int kMostPages = 8;
  static constexpr int kPageSize = 1024;

  int AtlasPageCount() const;
  // Texture memory of the atlas pages.
  std::int64_t AtlasBytes() const;
  // Glyphs rasterised since the renderer was made (ring glyphs included).
  std::int64_t RasterisedGlyphs() const { return rasterised_; }
  // Strings laid out and kept.
  size_t LayoutCount() const { return layouts_.size(); }

 private:
  struct Font;
  struct Page;
  struct Atlas;
  struct Glyph;
  struct Layout;
  struct Recent;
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
  Glyph GlyphFor(Canvas& canvas, Atlas& atlas, const Font& font, char32_t codePoint);
  const Font& FontAt(FontId font) const;
  const Layout& LayoutFor(Canvas& canvas, FontId font, int rasterSize, int ring, std::string_view text);
  // `scale`: of the layout's raster size to the size drawn (1: as rasterised).
  void DrawLayout(Canvas& canvas, const Layout& layout, const Font& font, float unit, float scale, glm::vec2 lo,
                  glm::vec2 hi, const TextStyle& style, Rgba colour);
  // The page and place for a glyph of `w` by `h` texels (its border not
  // counted), emptying the page drawn from longest ago when all are full.
  bool Place(Canvas& canvas, int w, int h, int& page, platform::GpuRect& where);
  void Empty(int page);
  // Whether `text` in `font` is being drawn at a size that changes from
  // frame to frame; remembers that it was drawn at `size` now.
  bool Changing(FontId font, std::string_view text, float size);

  platform::Gpu* gpu_;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::vector<Page> pages_;
  int openPage_ = -1;  // the page new glyphs go on
  std::map<std::tuple<FontId, int, int>, std::unique_ptr<Atlas>> atlases_;
  std::map<LayoutKey, std::unique_ptr<Layout>, LayoutOrder> layouts_;
  // Sizes each text was drawn at lately, by font and text (ring 0 in the key).
  std::map<LayoutKey, Recent, LayoutOrder> recent_;
  std::uint64_t frame_ = 1;
  std::uint64_t draws_ = 0;  // Draw calls so far: when each page was last drawn from
  std::int64_t rasterised_ = 0;
};

}  // namespace render
