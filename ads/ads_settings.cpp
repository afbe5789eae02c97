#include "ads/ads_settings.h"

#include <algorithm>

namespace game {

bool AdsSettings::IsGameId(const std::string& id) {
  return id.size() == 7 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace game
