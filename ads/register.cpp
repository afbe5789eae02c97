#include "ads/ads_controller.h"
#include "ads/ads_settings.h"
#include "engine/registry.h"
#include "ads/remote_config_fetcher.h"

namespace game {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
  registry.Add<AdsSettings>("AdsSettings")
      .Field("gameId", &AdsSettings::gameId)
      .Field("testMode", &AdsSettings::testMode)
      .Field("winsBeforeAd", &AdsSettings::winsBeforeAd)
      .Field("deathsBeforeAd", &AdsSettings::deathsBeforeAd)
      .Check([](const AdsSettings& s, engine::BuildContext& ctx) {
        if (!AdsSettings::IsGameId(s.gameId))
          ctx.Fail("'gameId' must be seven decimal digits, found \"" + s.gameId + "\"");
      });
  registry.Add<AdsController>("AdsController")
      .Field("adsSettings", &AdsController::adsSettings)
      .Field("forceNoAds", &AdsController::forceNoAds)
      .Check([](const AdsController& c, engine::BuildContext& ctx) {
        if (!ctx.DryRun() && !c.adsSettings) ctx.Fail("an ad controller needs its 'adsSettings'");
      });
  // The remote settings only feed the ad thresholds.
  registry.Add<RemoteConfigFetcher>("RemoteConfigFetcher");
}

}  // namespace game
