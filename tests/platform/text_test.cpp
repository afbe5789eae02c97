#include "render/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "headless.h"

namespace platform {

using namespace ::render;
namespace {

using testing::At;

struct Ink {
  int count = 0;
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
  int brightest = 0;
};

// What differs from the black background.
Ink InkOf(const Image& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int v = At(image, x, y).r;
      if (v < 40) continue;
      ++ink.count;
      ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      ink.brightest = std::max(ink.brightest, v);
    }
  }
  return ink;
}

class Text : public ::testing::Test {
 protected:
  std::unique_ptr<Screen> window = testing::OpenHeadless(200, 80);
  std::unique_ptr<TextRenderer> text = std::make_unique<TextRenderer>(window->Device());
  FontId regular = text->LoadFont(kRegularFontPath);

  Ink Draw(const std::string& s, HAlign h, VAlign v, float alpha = 1, float size = 24) {
    Canvas& canvas = window->BeginFrame({0, 0, 0, 1});
    text->Draw(canvas, s, {20, 10}, {180, 70}, {regular, size, {1, 1, 1, alpha}, h, v});
    const Image image = window->ReadPixels();
    testing::Keep(image, "text " + s);
    return InkOf(image);
  }

  void TearDown() override { text.reset(); }  // its textures belong to the window's renderer
};

TEST_F(Text, CyrillicDrawsInsideItsBox) {
  const Ink ink = Draw("загрузка", HAlign::Centre, VAlign::Centre);
  EXPECT_GT(ink.count, 150);
  EXPECT_GE(ink.minX, 20);
  EXPECT_LE(ink.maxX, 180);
  EXPECT_GE(ink.minY, 10);
  EXPECT_LE(ink.maxY, 70);
  EXPECT_GT(ink.brightest, 240);
}

TEST_F(Text, AlignsWithinTheBox) {
  const Ink left = Draw("Level 1", HAlign::Left, VAlign::Top);
  const Ink right = Draw("Level 1", HAlign::Right, VAlign::Bottom);
  const Ink centre = Draw("HHH", HAlign::Centre, VAlign::Centre);
  EXPECT_NEAR(left.minX, 20, 3);
  EXPECT_NEAR(left.minY, 10 + 5, 4);  // below the line's ascent
  EXPECT_NEAR(right.maxX, 180, 3);
  EXPECT_LE(right.maxY, 70);
  EXPECT_GT(right.maxY, 70 - 8);  // the descender room at the bottom
  EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, 100, 1.5);
  EXPECT_NEAR((centre.minY + centre.maxY) / 2.0, 40, 1.5);  // capitals are what the eye centres
}

TEST_F(Text, AlphaFadesTheText) {
  const Ink ink = Draw("Level 1", HAlign::Centre, VAlign::Centre, 0.5f);
  EXPECT_GT(ink.count, 50);
  EXPECT_NEAR(ink.brightest, 128, 6);
}

TEST_F(Text, MeasureAddsUpAndGrowsWithLines) {
  const glm::vec2 word = text->Measure(regular, "загрузка", 24);
  const glm::vec2 a = text->Measure(regular, "ab", 24), a1 = text->Measure(regular, "a", 24),
                  b1 = text->Measure(regular, "b", 24);
  EXPECT_GT(word.x, 60);
  EXPECT_NEAR(a.x, a1.x + b1.x, 1.0);
  EXPECT_NEAR(text->Measure(regular, "ab", 48).x, a.x * 2, 0.5);
  const glm::vec2 two = text->Measure(regular, "ab\nab", 24);
  EXPECT_FLOAT_EQ(two.x, a.x);
  EXPECT_GT(two.y, a.y * 1.8f);
  EXPECT_EQ(text->Measure(regular, "", 24).x, 0);
}

TEST_F(Text, GlyphsAreRasterisedOncePerFontAndSize) {
  Draw("Level 1", HAlign::Centre, VAlign::Centre);
  const std::int64_t glyphs = text->RasterisedGlyphs();
  EXPECT_GT(glyphs, 0);
  Draw("Level 1", HAlign::Left, VAlign::Top);
  EXPECT_EQ(text->RasterisedGlyphs(), glyphs);
  Draw("Level 1", HAlign::Left, VAlign::Top, 1, 30);
  EXPECT_GT(text->RasterisedGlyphs(), glyphs);
  // Both sizes share one page.
  EXPECT_EQ(text->AtlasPageCount(), 1);
}

// Every size rasterised (as when each is held for a while) fills the pages;
// past their bound the page drawn from longest ago is emptied and reused,
// and a text drawn after that is the same picture a fresh renderer draws.
TEST_F(Text, ManySizesStayWithinThePagesAndDrawAsFreshAfterwards) {
  auto picture = [&](TextRenderer& renderer, const std::string& s, float size) {
    TextStyle style{regular, size, {1, 1, 1, 1}, HAlign::Centre, VAlign::Centre};
    style.outline = {0.2f, 0.2f, 0.2f, 1};
    style.outlineWidth = 2;
    renderer.Draw(window->BeginFrame({0, 0, 0, 1}), s, {20, 10}, {180, 70}, style);
    return window->ReadPixels().rgba;
  };
  picture(*text, "Worms 12", 24);
  for (int size = 30; size <= 260; size += 2) picture(*text, "Level 1 Worms", static_cast<float>(size));
  EXPECT_EQ(text->AtlasPageCount(), TextRenderer::kMostPages);
  EXPECT_EQ(text->AtlasBytes(), std::int64_t{TextRenderer::kMostPages} * TextRenderer::kPageSize * TextRenderer::kPageSize * 4);
  const std::int64_t before = text->RasterisedGlyphs();
  const auto again = picture(*text, "Worms 12", 24);  // its page was emptied long ago
  EXPECT_GT(text->RasterisedGlyphs(), before);
  TextRenderer fresh(window->Device());
  ASSERT_EQ(fresh.LoadFont(kRegularFontPath), regular);
  EXPECT_EQ(again, picture(fresh, "Worms 12", 24));
  EXPECT_EQ(text->AtlasPageCount(), TextRenderer::kMostPages);
}

// A text whose size changes every frame (a panel growing in) is drawn from
// a few fixed raster sizes, scaled, not rasterised at every size it passes
// through; once its size holds, it is drawn exactly as a fresh renderer
// draws that size, crisp.
TEST_F(Text, AGrowingTextUsesAFewSizesAndIsCrispOnceItHolds) {
  auto draw = [&](TextRenderer& renderer, float size) {
    renderer.NextFrame();
    renderer.Draw(window->BeginFrame({0, 0, 0, 1}), "Game over", {0, 0}, {200, 80},
                  {regular, size, {1, 1, 1, 1}, HAlign::Centre, VAlign::Centre});
    return window->ReadPixels().rgba;
  };
  draw(*text, 4);
  const std::int64_t first = text->RasterisedGlyphs();  // one size's glyphs
  for (float size = 4.5f; size <= 36; size += 0.5f) draw(*text, size);
  // 64 sizes on the way over three octaves; glyphs of four raster sizes an
  // octave (and the first).
  EXPECT_LE(text->RasterisedGlyphs(), 15 * first);
  draw(*text, 36);
  const auto held = draw(*text, 36);
  TextRenderer fresh(window->Device());
  ASSERT_EQ(fresh.LoadFont(kRegularFontPath), regular);
  EXPECT_EQ(held, draw(fresh, 36));
  // The same text at two sizes side by side, frame after frame, is two steady sizes.
  const std::int64_t steady = text->RasterisedGlyphs();
  for (int frame = 0; frame < 3; ++frame) {
    text->NextFrame();
    Canvas& canvas = window->BeginFrame({0, 0, 0, 1});
    text->Draw(canvas, "Game over", {0, 0}, {200, 40}, {regular, 36, {1, 1, 1, 1}, HAlign::Centre, VAlign::Centre});
    text->Draw(canvas, "Game over", {0, 40}, {200, 80}, {regular, 21, {1, 1, 1, 1}, HAlign::Centre, VAlign::Centre});
  }
  const std::int64_t two = text->RasterisedGlyphs();
  EXPECT_GT(two, steady);  // the size of 21 (no size a changing text is drawn from), once, exactly
  text->NextFrame();
  Canvas& canvas = window->BeginFrame({0, 0, 0, 1});
  text->Draw(canvas, "Game over", {0, 40}, {200, 80}, {regular, 21, {1, 1, 1, 1}, HAlign::Centre, VAlign::Centre});
  EXPECT_EQ(text->RasterisedGlyphs(), two);
}

// A string is laid out once and kept: drawing it again, anywhere, places the
// same glyphs the same way as a fresh layout would.
TEST_F(Text, LayoutsAreKeptPerStringAndDrawTheSameAgain) {
  auto picture = [&](TextRenderer& renderer, glm::vec2 lo) {
    renderer.Draw(window->BeginFrame({0, 0, 0, 1}), "Worms: 12\nЧерви", lo, lo + glm::vec2(150, 50),
                  {regular, 21, {1, 1, 1, 1}, HAlign::Centre, VAlign::Centre});
    return window->ReadPixels().rgba;
  };
  const auto first = picture(*text, {20, 10});
  const size_t kept = text->LayoutCount();
  EXPECT_EQ(picture(*text, {20, 10}), first);
  EXPECT_EQ(text->LayoutCount(), kept);
  // Moved by a fraction of a pixel, the kept layout rounds as a new one does.
  const auto moved = picture(*text, {20.4f, 10.6f});
  TextRenderer fresh(window->Device());
  ASSERT_EQ(fresh.LoadFont(kRegularFontPath), regular);
  EXPECT_EQ(picture(fresh, {20.4f, 10.6f}), moved);
  EXPECT_EQ(text->LayoutCount(), kept);
}

// An outlined text is a dark ring round the white glyphs, drawn as one more
// layer of quads, whatever the ring's width; the glyphs stay as they were.
TEST_F(Text, AnOutlineRingsTheGlyphsInOneMoreLayer) {
  const TextStyle plain{regular, 24, {1, 1, 1, 1}, HAlign::Centre, VAlign::Centre};
  auto picture = [&](const TextStyle& style, int* quads) {
    Canvas& canvas = window->BeginFrame({0.5f, 0.5f, 0.5f, 1});
    canvas.ResetStats();
    text->Draw(canvas, "Hi", {20, 10}, {180, 70}, style);
    canvas.Flush();
    *quads = canvas.Stats().triangles / 2;
    return window->ReadPixels();
  };
  int plainQuads = 0, ringedQuads = 0, wideQuads = 0;
  const Image bare = picture(plain, &plainQuads);
  TextStyle ringed = plain;
  ringed.outline = {0, 0, 0, 1};
  ringed.outlineWidth = 2;
  const Image withRing = picture(ringed, &ringedQuads);
  testing::Keep(withRing, "text outlined");
  ringed.outlineWidth = 5;
  picture(ringed, &wideQuads);
  EXPECT_EQ(ringedQuads, 2 * plainQuads);
  EXPECT_EQ(wideQuads, 2 * plainQuads);
  int dark = 0, white = 0, whiteKept = 0;
  for (int y = 0; y < withRing.height; ++y)
    for (int x = 0; x < withRing.width; ++x) {
      dark += At(withRing, x, y).r < 30;
      if (At(bare, x, y).r > 250) {
        ++white;
        whiteKept += At(withRing, x, y).r > 250;
      }
    }
  EXPECT_GT(dark, 100);
  EXPECT_GT(white, 50);
  EXPECT_EQ(whiteKept, white);
}

TEST(Fonts, MissingOrBrokenFontFilesAreClearErrors) {
  auto window = testing::OpenHeadless(16, 16);
  TextRenderer text(window->Device());
  const std::string missing = "/no/such/folder/Font.ttf";
  try {
    text.LoadFont(missing);
    ADD_FAILURE() << "a missing font must be an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
  const std::string notAFont = LEAPFIN_ASSET_DIR "/shapes/ui.json";
  try {
    text.LoadFont(notAFont);
    ADD_FAILURE() << "a file that is no font must be an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(notAFont), std::string::npos) << e.what();
  }
  EXPECT_THROW(text.Measure(3, "x", 10), std::runtime_error);
  EXPECT_NO_THROW(text.LoadFont(kBoldFontPath));
}

}  // namespace
}  // namespace platform
