#pragma once
// Asks the remote configuration for the two ad thresholds at start and,
// when fresh values arrive, writes them into the ad controller's shared
// thresholds ("Wins Before Ad", "Fails Before Ad"; 0 when absent).
#include "engine/component.h"
#include "engine/event.h"
#include "engine/remote_config_service.h"

namespace game {

class RemoteConfigFetcher : public engine::Component {
 public:
  static constexpr const char* WINS_BEFORE_AD_KEY = "Wins Before Ad";
  static constexpr const char* FAILS_BEFORE_AD_KEY = "Fails Before Ad";

  // Sent with the request; the game fills in nothing.
  static inline const engine::UserAttributes userAttributes{};
  static inline const engine::AppAttributes appAttributes{};

  void ApplyRemoteSettings(const engine::ConfigResponse& response);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::RemoteConfigService* service = nullptr;
  engine::Subscription subscription = 0;
};

}  // namespace game
