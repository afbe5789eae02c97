#pragma once
// What the desktop shows for the local ad service: a full-screen card while
// an ad plays, with a close control the player may tap, and the banner strip,
// where platform/ad_layout puts them.
#include <string>

#include "engine/ad_service.h"
#include "platform/ad_layout.h"
#include "render/canvas.h"
#include "render/text.h"

namespace render {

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

}  // namespace render
