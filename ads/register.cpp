#include "ads/ads_controller.h"
#include "ads/ads_settings.h"
#include "ads/remote_config_fetcher.h"
#include "engine/registry.h"

namespace game {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
  registry.Bind<AdsSettings>("AdsSettings");
  registry.Bind<AdsController>("AdsController");
  // The remote settings only feed the ad thresholds.
  registry.Add<RemoteConfigFetcher>("RemoteConfigFetcher");
}

}  // namespace game
