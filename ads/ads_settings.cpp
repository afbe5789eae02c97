/*
 * Ties the ad settings' fields to their names in the data and refuses a game identifier of the
 * wrong form while the component is built.
 */
#include "ads/ads_settings.h"

#include <algorithm>

#include "engine/registry.h"

namespace game {

bool AdsSettings::IsGameId(const std::string& id) {
  // The length is tested first; the digits are compared as plain ASCII, so the locale plays no
  // part.
  return id.size() == 7 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AdsSettings::Bind(engine::TypeBuilder<AdsSettings>& type) {
  type.Field("gameId", &AdsSettings::gameId)
      .Field("testMode", &AdsSettings::testMode)
      .Field("winsBeforeAd", &AdsSettings::winsBeforeAd)
      .Field("deathsBeforeAd", &AdsSettings::deathsBeforeAd)
      .Check([](const AdsSettings& s, engine::BuildContext& ctx) {
        if (!AdsSettings::IsGameId(s.gameId))
          ctx.Fail("'gameId' must be seven decimal digits, found \"" + s.gameId + "\"");
      });
}

}  // namespace game
