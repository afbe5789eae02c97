#include "render/turn_screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/shape_draw.h"
#include "render/text_fit.h"

namespace render {
namespace {

// The colours of the game's flat style (docs/shapes.md).
constexpr Rgba kInk{0x27 / 255.0f, 0x30 / 255.0f, 0x4a / 255.0f, 1};
constexpr Rgba kSun{1, 0xd1 / 255.0f, 0x66 / 255.0f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kShadow{0, 0, 0, 0.19f};
constexpr Rgba kFish{1, 0x8a / 255.0f, 0x3d / 255.0f, 1};
constexpr float kPi = 3.14159265f;

// A quarter turn from lying to standing: an arc round the phone's corner
// with its head at the upright end.
void DrawTurnArrow(Canvas& canvas, glm::vec2 centre, float radius, float width) {
  std::vector<glm::vec2> arc;
  const float from = -0.15f * kPi, to = -0.62f * kPi;  // y down: negative angles are above the centre
  for (int i = 0; i <= 16; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / 16;
    arc.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  canvas.Stroke(arc, width, kSun);
  const glm::vec2 tip = arc.back();
  const glm::vec2 along = glm::normalize(arc.back() - arc[arc.size() - 2]);
  const glm::vec2 across{-along.y, along.x};
  const glm::vec2 head[] = {tip + along * (1.6f * width), tip + across * (1.5f * width), tip - across * (1.5f * width)};
  canvas.FillPolygon(head, kSun);
}

}  // namespace

void DrawTurnScreen(Canvas& canvas, TextRenderer& text, TurnFonts fonts, const Shape* fish, Rgba skyTop,
                    Rgba skyBottom, const TurnWords& words) {
  const glm::vec2 size = canvas.Size();
  canvas.FillVerticalGradient(skyTop, skyBottom);
  canvas.FillRoundedBox({0, 0}, size, 0, WithAlpha(kInk, 0.35f));

  // The picture takes the left part of a wide screen, the words the rest;
  // everything scales with the screen's height.
  const float unit = std::min(size.y, 0.6f * size.x);
  const glm::vec2 phoneCentre{std::min(0.3f * size.x, 0.42f * size.x - 0.1f * unit), 0.52f * size.y};
  const glm::vec2 half{0.17f * unit, 0.3f * unit};  // the phone upright
  canvas.FillRoundedBox(phoneCentre - half + glm::vec2(0, 0.02f * unit), phoneCentre + half + glm::vec2(0, 0.02f * unit),
                        0.06f * unit, kShadow);
  canvas.FillRoundedBox(phoneCentre - half, phoneCentre + half, 0.06f * unit, kInk);
  const glm::vec2 glass = half - glm::vec2(0.022f * unit, 0.05f * unit);
  canvas.FillVerticalGradient(phoneCentre - glass, phoneCentre + glass, skyTop, skyBottom);
  if (fish) {
    const ShapeBounds bounds = BoundsOf(*fish);
    const glm::vec2 extent = bounds.max - bounds.min;
    const float scale = 0.8f * 2 * glass.x / std::max(extent.x, 1e-3f);
    const glm::vec2 fishHalf = 0.5f * scale * extent;
    DrawShapeInBox(canvas, *fish, bounds, phoneCentre - fishHalf, phoneCentre + fishHalf, kFish);
  }
  DrawTurnArrow(canvas, phoneCentre, 0.42f * unit, 0.035f * unit);

  TextStyle style;
  style.font = fonts.bold;
  style.colour = kWhite;
  style.outline = kInk;
  style.outlineWidth = std::max(1.0f, std::round(0.012f * unit * 2) / 2);
  style.size = 0.11f * unit;
  const float left = phoneCentre.x + half.x + 0.2f * unit;
  const glm::vec2 lo{left, 0.3f * size.y}, hi{size.x - 0.04f * unit, 0.55f * size.y};
  // Russian runs longer: the words wrap and shrink to their boxes.
  const FittedText title = FitText(text, style.font, words.title, style.size, hi - lo);
  style.size = title.size;
  text.Draw(canvas, title.text, lo, hi, style);
  const glm::vec2 lineLo{lo.x, 0.56f * size.y}, lineHi{hi.x, 0.74f * size.y};
  style.font = fonts.regular;
  style.colour = kSun;
  const FittedText line = FitText(text, style.font, words.line, 0.065f * unit, lineHi - lineLo);
  style.size = line.size;
  text.Draw(canvas, line.text, lineLo, lineHi, style);
}

}  // namespace render
