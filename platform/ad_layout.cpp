/*
 * Computes the ad rectangles from the screen size and uses the same layout to decide which fingers
 * belong to an ad. Take remembers a finger when it goes down and claims its later events by id.
 */
#include "platform/ad_layout.h"

#include <algorithm>

namespace platform {

AdLayout LayOutAds(glm::vec2 screen, engine::BannerPosition bannerPlace) {
  AdLayout layout;
  const float shorter = std::min(screen.x, screen.y);
  // On a 1000 by 2000 screen the card is 800 by 960; on 2000 by 1000 the height limit makes it
  // 1600 by 700.
  const glm::vec2 cardSize{0.8f * screen.x, std::min(0.8f * screen.x * 1.2f, 0.7f * screen.y)};
  layout.card.min = (screen - cardSize) * 0.5f;
  layout.card.max = layout.card.min + cardSize;

  const float tap = 0.16f * shorter;
  const float margin = 0.02f * shorter;
  layout.close.max = screen - glm::vec2(margin);
  layout.close.min = layout.close.max - glm::vec2(tap);

  // A phone banner: 320 by 50 points on a screen about 410 points wide.
  const float bannerHeight = std::min(0.122f * screen.x, 0.1f * screen.y);
  // A 1000 by 2000 screen gives a height of 122 and a width of 780, just under 6.4 times the
  // height.
  const glm::vec2 banner{std::min(0.78f * screen.x, 6.4f * bannerHeight), bannerHeight};
  const float left = (screen.x - banner.x) * 0.5f;
  if (bannerPlace == engine::BannerPosition::TopCenter) {
    layout.banner = {{left, screen.y - banner.y}, {left + banner.x, screen.y}};
  } else {
    layout.banner = {{left, 0}, {left + banner.x, banner.y}};
  }
  return layout;
}

bool AdTouchFilter::Take(const FingerEvent& event, engine::AdService* ads, glm::vec2 screen) {
  // Known fingers are handled before anything else, so one stays the ad's until lifted or
  // cancelled, even if the ad has closed meanwhile, and the game gets no release without its
  // press.
  const auto mine = std::find(fingers_.begin(), fingers_.end(), event.fingerId);
  if (mine != fingers_.end()) {
    if (event.kind == FingerEvent::Up || event.kind == FingerEvent::Cancel) fingers_.erase(mine);
    return true;
  }
  if (event.kind != FingerEvent::Down || !ads) return false;
  const AdLayout layout = LayOutAds(screen, ads->BannerPlace());
  const engine::Vec2 at(event.x, event.y);
  if (ads->IsShowing()) {
    if (layout.close.Contains(at)) ads->CloseShownAd();
  } else if (!ads->BannerVisible() || !layout.banner.Contains(at)) {
    return false;
  }
  fingers_.push_back(event.fingerId);
  return true;
}

}  // namespace platform
