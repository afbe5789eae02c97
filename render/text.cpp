#include "render/text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include "render/glyph_ring.h"
#include "render/utf8.h"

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

namespace render {
namespace {

constexpr int kPadding = 1;  // empty texels between glyphs, so filtering never picks up a neighbour

// A text whose size keeps changing is drawn from the glyphs of the next of
// these sizes up (four to an octave), scaled down by at most a fifth.
int ChangingRasterSize(float size) {
  if (!(size > 1)) return 1;
  const float steps = std::ceil(std::log2(size) * 4 - 1e-3f);
  return std::max(static_cast<int>(std::ceil(std::exp2(steps / 4) - 1e-3f)), static_cast<int>(std::ceil(size)));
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

// A page of glyphs of any font, size and ring, filled shelf by shelf.
struct TextRenderer::Page {
  platform::GpuTexture* texture = nullptr;
  int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;  // where the next glyph goes
  std::uint64_t lastDraw = 0;  // the Draw call that last drew from it
};

// The glyphs of one font at one raster size and ring, wherever they are.
struct TextRenderer::Atlas {
  int rasterSize = 0;
  int ring = 0;  // half pixels the coverage is grown by (0: the glyphs themselves)
  float scale = 0;  // font units to raster pixels
  std::unordered_map<char32_t, Glyph> glyphs;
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
    platform::GpuTexture* page;
    glm::vec2 uvLo, uvHi;
  };
  std::vector<Quad> quads;
  std::vector<float> lineWidths;  // canvas pixels
  std::uint64_t pages = 0;        // bit k: some quad is on page k
};

// The sizes a text was drawn at lately, and in which frame.
struct TextRenderer::Recent {
  static constexpr int kSlots = 4;
  float size[kSlots] = {};  // 0: an empty slot
  std::uint64_t frame[kSlots] = {};
};

namespace {
// Texts that keep changing (a counter) would pile up; past this many kept
// layouts (or remembered sizes) the cache starts afresh.
constexpr size_t kMostLayouts = 512;
constexpr size_t kMostRecent = 512;
// A layout's pages are bits of a 64-bit mask: past the bound (a single text
// larger than all the pages) at most this many.
constexpr int kPageLimit = 64;
static_assert(TextRenderer::kMostPages <= kPageLimit, "the bound is within what a layout can name");
}  // namespace

TextRenderer::TextRenderer(platform::Gpu& gpu) : gpu_(&gpu) {}

TextRenderer::~TextRenderer() {
  for (Page& page : pages_) gpu_->DestroyTexture(page.texture);
}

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

void TextRenderer::NextFrame() {
  ++frame_;
  // Atlases whose glyphs were all emptied out with their pages go too.
  if (atlases_.size() > 64) {
    for (auto it = atlases_.begin(); it != atlases_.end();) {
      it = it->second->glyphs.empty() ? atlases_.erase(it) : std::next(it);
    }
  }
}

TextRenderer::Atlas& TextRenderer::AtlasFor(FontId font, int rasterSize, int ring) {
  std::unique_ptr<Atlas>& slot = atlases_[std::make_tuple(font, rasterSize, ring)];
  if (!slot) {
    slot = std::make_unique<Atlas>();
    slot->rasterSize = rasterSize;
    slot->ring = ring;
    slot->scale = FontAt(font).Scale(static_cast<float>(rasterSize));
  }
  return *slot;
}

bool TextRenderer::Place(Canvas& canvas, int w, int h, int& page, platform::GpuRect& where) {
  constexpr int size = kPageSize;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (openPage_ >= 0) {
      Page& p = pages_[static_cast<size_t>(openPage_)];
      if (p.shelfX + w + kPadding > size) {  // next shelf
        p.shelfX = kPadding;
        p.shelfY += p.shelfHeight + kPadding;
        p.shelfHeight = 0;
      }
      if (p.shelfY + h + kPadding <= size) {
        where = {p.shelfX, p.shelfY, w, h};
        p.shelfX += w + kPadding;
        p.shelfHeight = std::max(p.shelfHeight, h);
        p.lastDraw = draws_;
        page = openPage_;
        return true;
      }
    }
    // The open page is full: a new one while there are fewer than the most,
    // else the page drawn from longest ago (never one this text is on).
    int next = -1;
    if (static_cast<int>(pages_.size()) >= kMostPages) {
      for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].lastDraw < draws_ && (next < 0 || pages_[i].lastDraw < pages_[static_cast<size_t>(next)].lastDraw))
          next = static_cast<int>(i);
      }
    }
    if (next >= 0) {
      // What is batched may still be drawn from it: out first, as it is.
      canvas.Flush();
      Empty(next);
    } else {
      if (static_cast<int>(pages_.size()) >= kPageLimit) return false;
      // Never cleared: every glyph goes in with a clear border, and nothing
      // outside its glyphs' borders is ever drawn from a page.
      platform::GpuTexture* texture = gpu_->CreateTexture(size);
      if (!texture) return false;
      pages_.push_back({texture});
      next = static_cast<int>(pages_.size()) - 1;
    }
    openPage_ = next;
  }
  return false;
}

void TextRenderer::Empty(int page) {
  for (auto& [key, atlas] : atlases_) {
    for (auto it = atlas->glyphs.begin(); it != atlas->glyphs.end();) {
      it = it->second.page == page ? atlas->glyphs.erase(it) : std::next(it);
    }
  }
  const std::uint64_t bit = std::uint64_t(1) << page;
  for (auto it = layouts_.begin(); it != layouts_.end();) {
    it = (it->second->pages & bit) ? layouts_.erase(it) : std::next(it);
  }
  Page& p = pages_[static_cast<size_t>(page)];
  p.shelfX = p.shelfY = kPadding;
  p.shelfHeight = 0;
}

TextRenderer::Glyph TextRenderer::GlyphFor(Canvas& canvas, Atlas& atlas, const Font& font, char32_t codePoint) {
  if (auto found = atlas.glyphs.find(codePoint); found != atlas.glyphs.end()) {
    if (found->second.page >= 0) pages_[static_cast<size_t>(found->second.page)].lastDraw = draws_;
    return found->second;
  }
  Glyph glyph;
  const int index = stbtt_FindGlyphIndex(&font.info, static_cast<int>(codePoint));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&font.info, index, atlas.scale, atlas.scale, &x0, &y0, &x1, &y1);
  const int glyphW = x1 - x0, glyphH = y1 - y0;
  const float radius = 0.5f * static_cast<float>(atlas.ring);
  const int pad = atlas.ring > 0 ? static_cast<int>(std::ceil(radius)) + 1 : 0;
  const int w = glyphW + 2 * pad, h = glyphH + 2 * pad;
  if (glyphW <= 0 || glyphH <= 0 || w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) {
    atlas.glyphs.emplace(codePoint, glyph);
    return glyph;
  }
  int page = -1;
  platform::GpuRect where{};
  if (!Place(canvas, w, h, page, where)) return glyph;  // no texture to be had: tried again next time

  std::vector<unsigned char> coverage(static_cast<size_t>(glyphW) * glyphH);
  stbtt_MakeGlyphBitmap(&font.info, coverage.data(), glyphW, glyphH, glyphW, atlas.scale, atlas.scale, index);
  if (pad > 0) coverage = GrowCoverage(coverage, glyphW, glyphH, radius, pad);
  // White, so the vertex colour tints it, inside a clear border: whatever
  // an emptied page held round it is never filtered in.
  const int bw = w + 2 * kPadding, bh = h + 2 * kPadding;
  std::vector<std::uint8_t> rgba(static_cast<size_t>(bw) * bh * 4, 0);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = rgba.data() + (static_cast<size_t>(y + kPadding) * bw + kPadding) * 4;
    const unsigned char* c = coverage.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x, row += 4) row[0] = row[1] = row[2] = 255, row[3] = c[x];
  }
  gpu_->UpdateTexture(pages_[static_cast<size_t>(page)].texture, {where.x - kPadding, where.y - kPadding, bw, bh},
                      rgba.data(), bw * 4);
  ++rasterised_;

  glyph.page = page;
  glyph.x0 = x0 - pad, glyph.y0 = y0 - pad, glyph.width = w, glyph.height = h;
  const float inv = 1.0f / static_cast<float>(kPageSize);
  glyph.uvLo = glm::vec2(where.x, where.y) * inv;
  glyph.uvHi = glm::vec2(where.x + w, where.y + h) * inv;
  atlas.glyphs.emplace(codePoint, glyph);
  return glyph;
}

const TextRenderer::Layout& TextRenderer::LayoutFor(Canvas& canvas, FontId fontId, int rasterSize, int ring,
                                                    std::string_view text) {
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
      const Glyph glyph = GlyphFor(canvas, atlas, font, cp);
      if (glyph.page >= 0) {
        layout->quads.push_back({lineIndex, pen, glm::vec2(glyph.width, glyph.height), glm::vec2(glyph.x0, glyph.y0),
                                 pages_[static_cast<size_t>(glyph.page)].texture, glyph.uvLo, glyph.uvHi});
        layout->pages |= std::uint64_t(1) << glyph.page;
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

bool TextRenderer::Changing(FontId font, std::string_view text, float size) {
  auto found = recent_.find(LayoutOrder::View{font, 0, 0, text});
  if (found == recent_.end()) {
    if (recent_.size() >= kMostRecent) recent_.clear();
    found = recent_.emplace(LayoutKey{font, 0, 0, std::string(text)}, Recent{}).first;
  }
  Recent& r = found->second;
  // Steady: drawn at this very size in this frame or the last (a size that
  // is changing changes a little every frame). Changing: drawn at another
  // size in the last frame and not at this one. Anything else (a text's
  // first frame, or two sizes of it side by side) is drawn as it is.
  bool steady = false, other = false;
  int slot = -1, oldest = 0;
  for (int i = 0; i < Recent::kSlots; ++i) {
    if (r.size[i] == size) {
      steady = r.frame[i] + 1 >= frame_;
      slot = i;
    } else if (r.size[i] != 0 && r.frame[i] + 1 == frame_) {
      other = true;
    }
    if (r.frame[i] < r.frame[oldest]) oldest = i;
  }
  if (slot < 0) slot = oldest;
  r.size[slot] = size;
  r.frame[slot] = frame_;
  return other && !steady;
}

void TextRenderer::Draw(Canvas& canvas, std::string_view text, glm::vec2 lo, glm::vec2 hi, const TextStyle& style) {
  const Font& font = FontAt(style.font);
  ++draws_;
  int rasterSize = std::max(1, static_cast<int>(std::lround(style.size)));
  int ring = static_cast<int>(std::lround(2 * std::max(0.0f, style.outlineWidth)));
  float scale = 1;  // of the glyphs' raster size to the size drawn
  if (Changing(style.font, text, style.size)) {
    rasterSize = ChangingRasterSize(style.size);
    scale = style.size / static_cast<float>(rasterSize);
    ring = static_cast<int>(std::lround(static_cast<float>(ring) / scale));
  }
  const float unit = font.Scale(static_cast<float>(rasterSize));  // font units to raster pixels
  if (ring > 0 && style.outline.a > 0) {
    // Each layout is drawn before the next is looked up: a full cache
    // starting afresh would take a layout still to be drawn with it.
    const Layout& rings = LayoutFor(canvas, style.font, rasterSize, ring, text);
    DrawLayout(canvas, rings, font, unit, scale, lo, hi, style, style.outline);
  }
  DrawLayout(canvas, LayoutFor(canvas, style.font, rasterSize, 0, text), font, unit, scale, lo, hi, style,
             style.colour);
}

void TextRenderer::DrawLayout(Canvas& canvas, const Layout& layout, const Font& font, float unit, float scale,
                              glm::vec2 lo, glm::vec2 hi, const TextStyle& style, Rgba colour) {
  for (size_t page = 0; page < pages_.size(); ++page) {
    if (layout.pages >> page & 1) pages_[page].lastDraw = draws_;
  }
  const auto lines = static_cast<float>(layout.lineWidths.size());
  const float u = unit * scale;  // font units to canvas pixels
  const float advance = font.LineAdvance() * u;
  float firstBaseline = 0;
  switch (style.valign) {
    case VAlign::Top:
      firstBaseline = lo.y + font.ascent * u;
      break;
    case VAlign::Bottom:
      firstBaseline = hi.y + font.descent * u - (lines - 1) * advance;
      break;
    case VAlign::Centre: {
      const float block = font.capHeight * u + (lines - 1) * advance;
      firstBaseline = (lo.y + hi.y - block) * 0.5f + font.capHeight * u;
      break;
    }
  }

  for (const Layout::Quad& q : layout.quads) {
    const float width = layout.lineWidths[q.line] * scale;
    float start = lo.x;
    if (style.halign == HAlign::Centre) start = (lo.x + hi.x - width) * 0.5f;
    if (style.halign == HAlign::Right) start = hi.x - width;
    const float baseline = firstBaseline + static_cast<float>(q.line) * advance;
    if (scale == 1) {
      // Whole pixels: the atlas texels then land one to one, crisp.
      const glm::vec2 quadLo = glm::vec2(std::round(start + q.pen), std::round(baseline)) + q.offset;
      canvas.TexturedQuad(q.page, quadLo, quadLo + q.size, q.uvLo, q.uvHi, colour);
    } else {
      // Scaled, for a size that is changing anyway: placed smoothly.
      const glm::vec2 quadLo = glm::vec2(start + q.pen * scale, baseline) + q.offset * scale;
      canvas.TexturedQuad(q.page, quadLo, quadLo + q.size * scale, q.uvLo, q.uvHi, colour);
    }
  }
}

int TextRenderer::AtlasPageCount() const { return static_cast<int>(pages_.size()); }

std::int64_t TextRenderer::AtlasBytes() const {
  return static_cast<std::int64_t>(pages_.size()) * kPageSize * kPageSize * 4;
}

}  // namespace render
