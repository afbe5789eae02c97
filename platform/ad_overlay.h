#pragma once
// What the desktop shows for the local ad service: a full-screen card while
// an ad plays, with a close control the player may tap, and the banner strip.
// Layout works in screen pixels with y up from the bottom, like touches.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ad_service.h"
#include "engine/ui.h"
#include "platform/canvas.h"
#include "platform/input_events.h"
#include "platform/text.h"

namespace platform {

struct AdLayout {
  engine::ScreenRect card;
  engine::ScreenRect close;  // where a tap closes the ad (a little larger than the drawn cross)
  engine::ScreenRect banner;
};

AdLayout LayOutAds(glm::vec2 screen, engine::BannerPosition bannerPlace);

struct AdFonts {
  FontId regular;
  FontId bold;
};

// The words on the card and the banner, in the player's language (the
// game's localization hands them over).
struct AdWords {
  std::string title;
  std::string closesIn;  // followed by the seconds left
  std::string seconds;
  std::string banner;
  std::string interstitial;  // names of the placements, on the card
  std::string rewarded;
};

void DrawAdOverlay(Canvas& canvas, TextRenderer& text, AdFonts fonts, const engine::AdService& ads,
                   const AdWords& words);

// A full-screen ad covers the game, so the game must not see the touches
// made on it: every finger that goes down while an ad shows belongs to the
// ad until it is lifted, and going down on the close control closes the ad.
// The same holds for a finger that goes down on the banner strip.
class AdTouchFilter {
 public:
  // True if the event belongs to the ad (and must not reach the game).
  bool Take(const FingerEvent& event, engine::AdService* ads, glm::vec2 screen);

 private:
  std::vector<long long> fingers_;  // down on the ad, not lifted yet
};

}  // namespace platform
