#pragma once
// The ad settings: the ad service's game identifier and test mode, and the
// default thresholds for interstitials (the remote settings may replace them).
#include <cstdint>
#include <string>

#include "engine/component.h"

namespace game {

class AdsSettings : public engine::Component {
 public:
  // Editor fields.
  std::string gameId;  // seven decimal digits
  bool testMode = true;
  std::int32_t winsBeforeAd = 0;
  std::int32_t deathsBeforeAd = 0;

  // True when `id` is a game identifier the ad service accepts.
  static bool IsGameId(const std::string& id);
  static void Bind(engine::TypeBuilder<AdsSettings>& type);
};

}  // namespace game
