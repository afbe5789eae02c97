#pragma once
// Where the desktop's stand-in for the local ad service puts its full-screen
// card, the card's close control and the banner strip, and which touches
// are the ad's. Layout works in screen pixels with y up from the bottom,
// like touches. The card and the banner are drawn by render/ad_overlay.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ad_service.h"
#include "engine/ui.h"
#include "platform/input_events.h"

namespace platform {

struct AdLayout {
  engine::ScreenRect card;
  engine::ScreenRect close;  // where a tap closes the ad (a little larger than the drawn cross)
  engine::ScreenRect banner;
};

AdLayout LayOutAds(glm::vec2 screen, engine::BannerPosition bannerPlace);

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
