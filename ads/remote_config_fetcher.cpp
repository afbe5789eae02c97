/*
 * Subscribes to the remote configuration's answers, asks for one, and copies the two numbers it
 * brings into AdsController's static thresholds. Those are read at each death or win, so a late
 * answer still counts from the next one on.
 */
#include "ads/remote_config_fetcher.h"

#include <string>

#include "ads/ads_controller.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace game {

void RemoteConfigFetcher::OnCreate() {
  service = runtime().services().remoteConfig;
  if (!service) return;
  // Subscribed before the fetch, so an answer that comes during the call is not missed.
  subscription = service->SubscribeFetchCompleted([this](const engine::ConfigResponse& r) { ApplyRemoteSettings(r); });
  service->FetchConfigs(userAttributes, appAttributes);
}

void RemoteConfigFetcher::OnDestroy() {
  // The service outlives the scene; an answer after this must not reach us.
  if (service) service->UnsubscribeFetchCompleted(subscription);
  service = nullptr;
}

void RemoteConfigFetcher::ApplyRemoteSettings(const engine::ConfigResponse& response) {
  // Cached or default answers leave the thresholds alone; a -1 there is then filled by
  // AdsController at its first activation.
  if (response.origin != engine::ConfigOrigin::Remote) {
    log().Write("No new settings, use old or default ones.");
    return;
  }
  const engine::RemoteConfigService* config = runtime().services().remoteConfig;
  AdsController::WINS_BEFORE_AD_SETTINGS = config ? config->GetInt(WINS_BEFORE_AD_KEY, 0) : 0;
  AdsController::DEATHS_BEFORE_AD_SETTINGS = config ? config->GetInt(FAILS_BEFORE_AD_KEY, 0) : 0;
  log().Write("Received remote config: wins=" + std::to_string(AdsController::WINS_BEFORE_AD_SETTINGS) +
              ", fails=" + std::to_string(AdsController::DEATHS_BEFORE_AD_SETTINGS));
}

}  // namespace game
