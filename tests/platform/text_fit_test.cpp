/*
 * Tests FitText with a real font: it may break lines at spaces, and shrinks the type only when
 * breaking is not enough. Boxes are derived from measured text, so the cases do not depend on the
 * font's exact metrics.
 */
#include "render/text_fit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "headless.h"

namespace platform {

using namespace ::render;
namespace {

class TextFit : public ::testing::Test {
 protected:
  // Members are initialised in this order: the renderer needs the window's device, and the font
  // needs the renderer. TearDown releases the renderer while the window still exists.
  std::unique_ptr<Screen> window = testing::OpenHeadless(64, 64);
  std::unique_ptr<TextRenderer> text = std::make_unique<TextRenderer>(window->Device());
  FontId regular = text->LoadFont(kRegularFontPath);

  void TearDown() override { text.reset(); }
};

TEST_F(TextFit, BreaksAtSpacesThenShrinksOnlyWhatCannotFit) {
  const float width1 = text->Measure(regular, "abc def", 20).x;
  const float height1 = text->Measure(regular, "abc", 20).y;
  const float height2 = text->Measure(regular, "abc\ndef", 20).y;
  struct Case {
    const char* name;
    std::string in;
    glm::vec2 box;
    std::string out;
    bool smaller;
  };
  const Case cases[] = {
      {"fits as it is", "abc def", {width1 + 1, height1 + 1}, "abc def", false},
      {"too wide: the last word goes down", "abc def", {width1 - 1, height2 + 1}, "abc\ndef", false},
      {"a written break is kept", "abc\ndef", {1000, height2 + 1}, "abc\ndef", false},
      {"too wide and too low for two lines: smaller", "abc def", {width1 - 1, height1 + 1}, "", true},
      {"one long word: smaller", "abcdefghijkl", {width1 * 0.5f, 1000}, "abcdefghijkl", true},
      {"empty", "", {1, 1}, "", false},
  };
  for (const Case& c : cases) {
    const FittedText fitted = FitText(*text, regular, c.in, 20, c.box);
    EXPECT_EQ(fitted.size < 20, c.smaller) << c.name << ": " << fitted.size;
    // An empty expected text for non-empty input means that the line breaks are left open and only
    // size and fit are checked.
    if (!c.out.empty() || c.in.empty()) {
      EXPECT_EQ(fitted.text, c.out) << c.name;
    }
    const glm::vec2 size = text->Measure(regular, fitted.text, fitted.size);
    if (!c.in.empty()) {
      EXPECT_LE(size.x, c.box.x) << c.name;
      EXPECT_LE(size.y, c.box.y) << c.name;
    }
  }
}

TEST_F(TextFit, NeverBelowAQuarterOfItsSize) {
  const FittedText fitted = FitText(*text, regular, "a long line of words", 40, {2, 2});
  // A quarter of 40. The floor wins over the box, which this text still overflows.
  EXPECT_FLOAT_EQ(fitted.size, 10);
}

}  // namespace
}  // namespace platform
