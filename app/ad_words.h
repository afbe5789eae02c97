#pragma once
// The ad stand-ins' words for the desktop, from the game's localization.
#include "engine/runtime.h"
#include "render/ad_overlay.h"
#include "ui/localization.h"

namespace app {

inline render::AdWords AdWordsFor(const engine::Runtime& runtime) {
  game::AdWords words = game::AdWordsFor(runtime.Language());
  return {std::move(words.title), std::move(words.closesIn), std::move(words.seconds), std::move(words.banner),
          std::move(words.interstitial), std::move(words.rewarded)};
}

}  // namespace app
