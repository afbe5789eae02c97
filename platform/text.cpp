#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include "platform/utf8.h"

// The rasteriser is compiled here, privately to this file, so the game needs
// no prebuilt stb library (the browser build has none) and cannot clash with
// one that is linked anyway.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {
namespace {

constexpr int kPadding = 1;  // empty texels between glyphs, so filtering never picks up a neighbour

int PageSizeFor(int rasterSize) { return rasterSize <= 40 ? 512 : 1024; }

// The coverage grown outward by `radius` pixels, on a bitmap `pad` pixels
// larger on every side: the ring drawn under a glyph. A partly covered edge
// pixel counts as reaching that far into its pixel, so the ring is as wide
// on a glyph's soft edges as on its sharp ones.
std::vector<unsigned char> Grown(const std::vector<unsigned char>& coverage, int w, int h, float radius, int pad) {
  const int W = w + 2 * pad, H = h + 2 * pad;
  std::vector<unsigned char> out(static_cast<size_t>(W) * H, 0);
  // Each covered pixel spreads to the pixels round it, through a table of
  // the offsets it can reach and their distances made once per glyph:
  // empty pixels (most of a glyph's box) cost nothing, and no square root
  // is taken per pixel. (Rounding keeps order, so the largest rounded
  // value is the rounded largest.) `pad` exceeds `reach`: every offset
  // lands inside the grown bitmap.
  const int reach = static_cast<int>(std::ceil(radius));
  struct Offset {
    std::ptrdiff_t at;
    float distance;
  };
  std::vector<Offset> offsets;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      if (distance < radius + 1) offsets.push_back({static_cast<std::ptrdiff_t>(dy) * W + dx, distance});
    }
  }
  for (int sy = 0; sy < h; ++sy) {
    for (int sx = 0; sx < w; ++sx) {
      const unsigned char c = coverage[static_cast<size_t>(sy) * w + sx];
      if (c == 0) continue;
      const float lift = radius + static_cast<float>(c) / 255;
      unsigned char* centre = out.data() + static_cast<std::ptrdiff_t>(sy + pad) * W + (sx + pad);
      for (const Offset& o : offsets) {
        const float reached = lift - o.distance;
        if (reached <= 0) continue;
        const auto value = static_cast<unsigned char>(std::min(reached, 1.0f) * 255 + 0.5f);
        if (value > centre[o.at]) centre[o.at] = value;
      }
    }
  }
  return out;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

struct TextRenderer::Font {
  std::string path;
  std::vector<unsigned char> data;  // stbtt reads from it for the font's life
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units; descent is negative
  int capHeight = 0;

  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
  float LineAdvance() const { return static_cast<float>(ascent - descent + lineGap); }

  // Width in font units.
  float LineWidth(std::string_view line) const {
    float width = 0;
    int previous = 0;
    size_t pos = 0;
    while (pos < line.size()) {
      const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(NextCodePoint(line, pos)));
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
      if (previous) width += static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous, glyph));
      width += static_cast<float>(advance);
      previous = glyph;
    }
    return width;
  }
};

struct TextRenderer::Glyph {
  int page = -1;  // -1: nothing to draw (a space, or too large for a page)
  int x0 = 0, y0 = 0, width = 0, height = 0;  // raster pixels, relative to the pen on the baseline
  glm::vec2 uvLo{0, 0}, uvHi{0, 0};
};

struct TextRenderer::Atlas {
  int rasterSize = 0;
  int ring = 0;  // half pixels the coverage is grown by (0: the glyphs themselves)
  float scale = 0;  // font units to raster pixels
  int pageSize = 0;
  std::vector<SDL_Texture*> pages;
  std::unordered_map<char32_t, Glyph> glyphs;
  int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;  // where the next glyph goes on the last page

  ~Atlas() {
    for (SDL_Texture* page : pages) SDL_DestroyTexture(page);
  }
};

// A string laid out at one size: where each glyph's quad sits relative to
// its line's pen start and baseline (the pen unrounded, so placing the line
// anywhere rounds exactly as laying it out there would).
struct TextRenderer::Layout {
  struct Quad {
    int line;
    float pen;       // canvas pixels from the line's start
    glm::vec2 size;  // pixels
    glm::vec2 offset;  // of the quad's corner from the pen on the baseline
    SDL_Texture* page;
    glm::vec2 uvLo, uvHi;
  };
  std::vector<Quad> quads;
  std::vector<float> lineWidths;  // canvas pixels
};

namespace {
// Texts that keep changing (a counter) would pile up; past this many kept
// layouts the cache starts afresh.
constexpr size_t kMostLayouts = 512;
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

TextRenderer::~TextRenderer() = default;

FontId TextRenderer::LoadFont(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open font file " + path);
  auto font = std::make_unique<Font>();
  font->path = path;
  font->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
  if (font->data.size() < 12 || offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset))
    throw std::runtime_error("not a TrueType font: " + path);
  stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  font->capHeight = stbtt_GetCodepointBox(&font->info, 'H', &x0, &y0, &x1, &y1) ? y1 : font->ascent * 7 / 10;
  fonts_.push_back(std::move(font));
  return static_cast<FontId>(fonts_.size()) - 1;
}

const TextRenderer::Font& TextRenderer::FontAt(FontId font) const {
  if (font < 0 || font >= static_cast<FontId>(fonts_.size()))
    throw std::runtime_error("no font loaded with id " + std::to_string(font));
  return *fonts_[font];
}

glm::vec2 TextRenderer::Measure(FontId fontId, std::string_view text, float size) const {
  const Font& font = FontAt(fontId);
  const std::vector<std::string_view> lines = SplitLines(text);
  float widest = 0;
  for (std::string_view line : lines) widest = std::max(widest, font.LineWidth(line));
  const float height = static_cast<float>(font.ascent - font.descent) +
                       static_cast<float>(lines.size() - 1) * font.LineAdvance();
  return glm::vec2(widest, height) * font.Scale(size);
}

TextRenderer::Atlas& TextRenderer::AtlasFor(FontId font, int rasterSize, int ring) {
  std::unique_ptr<Atlas>& slot = atlases_[std::make_tuple(font, rasterSize, ring)];
  if (!slot) {
    slot = std::make_unique<Atlas>();
    slot->rasterSize = rasterSize;
    slot->ring = ring;
    slot->scale = FontAt(font).Scale(static_cast<float>(rasterSize));
    slot->pageSize = PageSizeFor(rasterSize);
  }
  return *slot;
}

const TextRenderer::Glyph& TextRenderer::GlyphFor(Atlas& atlas, const Font& font, char32_t codePoint) {
  auto found = atlas.glyphs.find(codePoint);
  if (found != atlas.glyphs.end()) return found->second;
  Glyph& glyph = atlas.glyphs[codePoint];

  const int index = stbtt_FindGlyphIndex(&font.info, static_cast<int>(codePoint));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&font.info, index, atlas.scale, atlas.scale, &x0, &y0, &x1, &y1);
  const int glyphW = x1 - x0, glyphH = y1 - y0;
  const float radius = 0.5f * static_cast<float>(atlas.ring);
  const int pad = atlas.ring > 0 ? static_cast<int>(std::ceil(radius)) + 1 : 0;
  const int w = glyphW + 2 * pad, h = glyphH + 2 * pad;
  const int size = atlas.pageSize;
  if (glyphW <= 0 || glyphH <= 0 || w + 2 * kPadding > size || h + 2 * kPadding > size) return glyph;

  if (atlas.shelfX + w + kPadding > size) {  // next shelf
    atlas.shelfX = kPadding;
    atlas.shelfY += atlas.shelfHeight + kPadding;
    atlas.shelfHeight = 0;
  }
  if (atlas.pages.empty() || atlas.shelfY + h + kPadding > size) {  // next page
    SDL_Texture* page = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!page) return glyph;
    const std::vector<std::uint8_t> clear(static_cast<size_t>(size) * size * 4, 0);
    SDL_UpdateTexture(page, nullptr, clear.data(), size * 4);
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
    atlas.pages.push_back(page);
    atlas.shelfX = atlas.shelfY = kPadding;
    atlas.shelfHeight = 0;
  }

  std::vector<unsigned char> coverage(static_cast<size_t>(glyphW) * glyphH);
  stbtt_MakeGlyphBitmap(&font.info, coverage.data(), glyphW, glyphH, glyphW, atlas.scale, atlas.scale, index);
  if (pad > 0) coverage = Grown(coverage, glyphW, glyphH, radius, pad);
  std::vector<std::uint8_t> rgba(coverage.size() * 4, 255);  // white, so the vertex colour tints it
  for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  const SDL_Rect where = {atlas.shelfX, atlas.shelfY, w, h};
  SDL_UpdateTexture(atlas.pages.back(), &where, rgba.data(), w * 4);

  glyph.page = static_cast<int>(atlas.pages.size()) - 1;
  glyph.x0 = x0 - pad, glyph.y0 = y0 - pad, glyph.width = w, glyph.height = h;
  const float inv = 1.0f / static_cast<float>(size);
  glyph.uvLo = glm::vec2(where.x, where.y) * inv;
  glyph.uvHi = glm::vec2(where.x + w, where.y + h) * inv;
  atlas.shelfX += w + kPadding;
  atlas.shelfHeight = std::max(atlas.shelfHeight, h);
  return glyph;
}

const TextRenderer::Layout& TextRenderer::LayoutFor(FontId fontId, int rasterSize, int ring, std::string_view text) {
  const LayoutOrder::View key{fontId, rasterSize, ring, text};
  if (auto found = layouts_.find(key); found != layouts_.end()) return *found->second;
  if (layouts_.size() >= kMostLayouts) layouts_.clear();

  const Font& font = FontAt(fontId);
  Atlas& atlas = AtlasFor(fontId, rasterSize, ring);
  const float unit = atlas.scale;  // font units to canvas pixels
  auto layout = std::make_unique<Layout>();
  int lineIndex = 0;
  for (std::string_view line : SplitLines(text)) {
    layout->lineWidths.push_back(font.LineWidth(line) * unit);
    float pen = 0;
    int previous = 0;
    size_t pos = 0;
    while (pos < line.size()) {
      const char32_t cp = NextCodePoint(line, pos);
      const int index = stbtt_FindGlyphIndex(&font.info, static_cast<int>(cp));
      if (previous) pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&font.info, previous, index)) * unit;
      previous = index;
      const Glyph& glyph = GlyphFor(atlas, font, cp);
      if (glyph.page >= 0) {
        layout->quads.push_back({lineIndex, pen, glm::vec2(glyph.width, glyph.height), glm::vec2(glyph.x0, glyph.y0),
                                 atlas.pages[glyph.page], glyph.uvLo, glyph.uvHi});
      }
      int advanceWidth = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&font.info, index, &advanceWidth, &bearing);
      pen += static_cast<float>(advanceWidth) * unit;
    }
    ++lineIndex;
  }
  const Layout& kept = *layout;
  layouts_.emplace(LayoutKey{fontId, rasterSize, ring, std::string(text)}, std::move(layout));
  return kept;
}

void TextRenderer::Draw(Canvas& canvas, std::string_view text, glm::vec2 lo, glm::vec2 hi, const TextStyle& style) {
  const Font& font = FontAt(style.font);
  const int rasterSize = std::max(1, static_cast<int>(std::lround(style.size)));
  const float unit = AtlasFor(style.font, rasterSize, 0).scale;  // font units to canvas pixels
  const int ring = static_cast<int>(std::lround(2 * std::max(0.0f, style.outlineWidth)));
  if (ring > 0 && style.outline.a > 0) {
    // Each layout is drawn before the next is looked up: a full cache
    // starting afresh would take a layout still to be drawn with it.
    const Layout& rings = LayoutFor(style.font, rasterSize, ring, text);
    DrawLayout(canvas, rings, font, unit, lo, hi, style, style.outline);
  }
  DrawLayout(canvas, LayoutFor(style.font, rasterSize, 0, text), font, unit, lo, hi, style, style.colour);
}

void TextRenderer::DrawLayout(Canvas& canvas, const Layout& layout, const Font& font, float unit, glm::vec2 lo,
                              glm::vec2 hi, const TextStyle& style, Rgba colour) {

  const auto lines = static_cast<float>(layout.lineWidths.size());
  const float advance = font.LineAdvance() * unit;
  float firstBaseline = 0;
  switch (style.valign) {
    case VAlign::Top:
      firstBaseline = lo.y + font.ascent * unit;
      break;
    case VAlign::Bottom:
      firstBaseline = hi.y + font.descent * unit - (lines - 1) * advance;
      break;
    case VAlign::Centre: {
      const float block = font.capHeight * unit + (lines - 1) * advance;
      firstBaseline = (lo.y + hi.y - block) * 0.5f + font.capHeight * unit;
      break;
    }
  }

  for (const Layout::Quad& q : layout.quads) {
    const float width = layout.lineWidths[q.line];
    float start = lo.x;
    if (style.halign == HAlign::Centre) start = (lo.x + hi.x - width) * 0.5f;
    if (style.halign == HAlign::Right) start = hi.x - width;
    const float baseline = firstBaseline + static_cast<float>(q.line) * advance;
    // Whole pixels: the atlas texels then land one to one, crisp.
    const glm::vec2 quadLo = glm::vec2(std::round(start + q.pen), std::round(baseline)) + q.offset;
    canvas.TexturedQuad(q.page, quadLo, quadLo + q.size, q.uvLo, q.uvHi, colour);
  }
}

int TextRenderer::AtlasPageCount() const {
  int count = 0;
  for (const auto& [key, atlas] : atlases_) count += static_cast<int>(atlas->pages.size());
  return count;
}

}  // namespace platform
