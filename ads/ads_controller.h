#pragma once
// When the game shows ads and what their end reports: an interstitial after a
// number of deaths or wins, the banner for the whole run once it is ready,
// and the rewarded video the player asks for, which pays when watched to the
// end. The thresholds are shared with the remote settings.
#include <cstdint>
#include <string>

#include "engine/ad_service.h"
#include "engine/component.h"
#include "engine/traced_event.h"
#include "engine/routine.h"
#include "world/game_state.h"

namespace game {

class AdsSettings;

class AdsController : public engine::Component, public engine::AdListener {
 public:
  // An interstitial is due when the wins (deaths) counted since the last
  // reset exceed these; -1 until the settings or the remote settings set them.
  static inline std::int32_t WINS_BEFORE_AD_SETTINGS = -1;
  static inline std::int32_t DEATHS_BEFORE_AD_SETTINGS = -1;
  // Raised when a full-screen ad ends, with what it was shown for.
  static engine::TracedEvent<GameState> adFinishedDelegate;

  static constexpr const char* VIDEO_PLACEMENT_ID = "interstitial";
  static constexpr const char* BANNER_PLACEMENT_ID = "banner";
  static constexpr const char* REWARDED_PLACEMENT_ID = "rewardedVideo";
  // Seconds of game time between two looks for the banner.
  static constexpr float BANNER_RETRY_SECONDS = 0.5f;

  // Editor fields. The settings also hold the ad service's game identifier.
  AdsSettings* adsSettings = nullptr;
  bool forceNoAds = false;

  // Ads are off: no interstitial, no banner. Set at first activation.
  bool noAds = false;

  // After a death (PLAYER_IS_DEAD) or a win (PLAYER_IS_WON): true when an
  // interstitial was started.
  bool ShowInterstitialAd(GameState state);
  void ShowRewardedAd();

  void OnFirstActivate() override;
  void OnDestroy() override;

  // The ad service's listener.
  void OnAdsReady(const std::string& placementId) override;
  void OnAdsDidError(const std::string& message) override;
  void OnAdsDidStart(const std::string& placementId) override;
  void OnAdsDidFinish(const std::string& placementId, engine::ShowResult result) override;

  bool IsAdsReady() const { return isAdsReady; }
  int WinsCountForAd() const { return winsCountForAd; }
  int DeathsCountForAd() const { return deathsCountForAd; }
  static void Bind(engine::TypeBuilder<AdsController>& type);

 private:
  engine::Routine ShowBannerWhenReady();
  void LogThresholds();
  engine::AdService* Service() const;

  bool isAdsReady = false;
  int winsCountForAd = 0;
  int deathsCountForAd = 0;
  GameState stateBeforeAd = GameState::PAUSE_SCREEN;
  bool listening = false;
};

}  // namespace game
