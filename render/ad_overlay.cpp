/*
 * Draws the ad service's banner and full-screen card as flat shapes and text on the canvas.
 * DrawAdOverlay gets the rects from platform::LayOutAds for the canvas's present size, then draws
 * whichever of the two the service reports as up. Those rects have y up while the canvas has y
 * down, so they pass through Lo and Hi first. Nothing is kept between calls.
 */
#include "render/ad_overlay.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// The colours of the game's flat style (docs/shapes.md).
constexpr Rgba kInk{0x27 / 255.0f, 0x30 / 255.0f, 0x4a / 255.0f, 1};
constexpr Rgba kSun{1, 0xd1 / 255.0f, 0x66 / 255.0f, 1};
constexpr Rgba kTeal{0x2e / 255.0f, 0xc4 / 255.0f, 0xb6 / 255.0f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kShadow{0, 0, 0, 0.19f};

// Screen rect (y up) to the canvas's top-left and bottom-right corners.
glm::vec2 Lo(const engine::ScreenRect& r, float screenHeight) { return {r.min.x, screenHeight - r.max.y}; }
// The flip swaps the edges: on a screen 800 high, a rect from y = 100 to 160 gets Lo at 640 and Hi
// at 700.
glm::vec2 Hi(const engine::ScreenRect& r, float screenHeight) { return {r.max.x, screenHeight - r.min.y}; }

void DrawBanner(Canvas& canvas, TextRenderer& text, AdFonts fonts, const engine::ScreenRect& banner,
                const AdWords& words) {
  const float h = canvas.Size().y;
  const glm::vec2 lo = Lo(banner, h), hi = Hi(banner, h);
  canvas.FillRoundedBox(lo, hi, 0.12f * (hi.y - lo.y), kSun);
  TextStyle style;
  style.font = fonts.bold;
  style.size = 0.36f * (hi.y - lo.y);
  style.colour = kInk;
  text.Draw(canvas, words.banner, lo, hi, style);
}

// The placement's name on the card, in the player's words; one the words do
// not know shows as the service names it.
const std::string& PlacementName(const std::string& placement, const AdWords& words) {
  // An empty word counts as unknown. The reference returned is to one of the arguments, so it must
  // not outlive them.
  if (placement == "interstitial" && !words.interstitial.empty()) return words.interstitial;
  if (placement == "rewardedVideo" && !words.rewarded.empty()) return words.rewarded;
  return placement;
}

void DrawCard(Canvas& canvas, TextRenderer& text, AdFonts fonts, const engine::AdService& ads,
              const platform::AdLayout& layout, const AdWords& words) {
  const glm::vec2 size = canvas.Size();
  canvas.FillRoundedBox({0, 0}, size, 0, WithAlpha(kInk, 0.94f));

  const glm::vec2 lo = Lo(layout.card, size.y), hi = Hi(layout.card, size.y);
  const float unit = hi.x - lo.x;
  // Drawn before the card so that only a strip 2% of the card's width shows below it.
  canvas.FillRoundedBox(lo + glm::vec2(0, 0.02f * unit), hi + glm::vec2(0, 0.02f * unit), 0.08f * unit, kShadow);
  canvas.FillRoundedBox(lo, hi, 0.08f * unit, kTeal);

  TextStyle style;
  style.font = fonts.bold;
  style.size = 0.11f * unit;
  style.colour = kWhite;
  // The three text boxes are one row high and start 0.6, 1.5 and 2.4 rows down, so neighbours
  // overlap by a tenth of a row.
  const float rowHeight = (hi.y - lo.y) / 4;
  text.Draw(canvas, words.title, {lo.x, lo.y + rowHeight * 0.6f}, {hi.x, lo.y + rowHeight * 1.6f}, style);
  style.font = fonts.regular;
  style.size = 0.07f * unit;
  text.Draw(canvas, PlacementName(ads.ShownPlacement(), words), {lo.x, lo.y + rowHeight * 1.5f}, {hi.x, lo.y + rowHeight * 2.5f}, style);
  // Rounded up, so 4.2 s left reads 5 and 0 appears only when no time is left.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0f, ads.SecondsLeft())));
  style.colour = kSun;
  text.Draw(canvas, words.closesIn + std::to_string(seconds) + words.seconds, {lo.x, lo.y + rowHeight * 2.4f},
            {hi.x, lo.y + rowHeight * 3.4f}, style);

  // The close control: a white disc with a cross, in the middle of its tap area.
  const glm::vec2 centre = (Lo(layout.close, size.y) + Hi(layout.close, size.y)) * 0.5f;
  // The disc spans 60% of the tap area's width, so taps just outside it still fall in that area.
  const float r = 0.3f * layout.close.Size().x;
  canvas.FillCircle(centre, r, kWhite);
  const float arm = 0.42f * r;
  const glm::vec2 a[] = {centre + glm::vec2(-arm, -arm), centre + glm::vec2(arm, arm)};
  const glm::vec2 b[] = {centre + glm::vec2(-arm, arm), centre + glm::vec2(arm, -arm)};
  canvas.Stroke(a, 0.22f * r, kInk);
  canvas.Stroke(b, 0.22f * r, kInk);
}

}  // namespace

void DrawAdOverlay(Canvas& canvas, TextRenderer& text, AdFonts fonts, const engine::AdService& ads,
                   const AdWords& words) {
  const platform::AdLayout layout = platform::LayOutAds(canvas.Size(), ads.BannerPlace());
  // The banner goes first, so the card's backdrop covers it when both are up.
  if (ads.BannerVisible()) DrawBanner(canvas, text, fonts, layout.banner, words);
  if (ads.IsShowing()) DrawCard(canvas, text, fonts, ads, layout, words);
}

}  // namespace render
