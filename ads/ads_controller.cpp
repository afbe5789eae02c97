/*
 * Counts the player's deaths and wins and starts a full-screen ad once a count passes its
 * threshold. Activation settles the thresholds, registers this component with the ad service and
 * starts the banner's routine. The two Show methods store in stateBeforeAd what the ad is for;
 * when the service calls OnAdsDidFinish, that state is read back and adFinishedDelegate is raised
 * with the outcome. The counts belong to one controller, while the thresholds and the delegate are
 * static and outlive it.
 */
#include "ads/ads_controller.h"

#include <string>

#include "ads/ads_settings.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/runtime.h"

namespace game {

engine::TracedEvent<GameState> AdsController::adFinishedDelegate{"AdsController.adFinishedDelegate", GameStateName};

engine::AdService* AdsController::Service() const { return runtime().services().ads; }

void AdsController::OnFirstActivate() {
  // Thresholds the remote settings brought before this are kept.
  if (WINS_BEFORE_AD_SETTINGS == -1 || DEATHS_BEFORE_AD_SETTINGS == -1) {
    // One threshold still at -1 is enough to replace both.
    WINS_BEFORE_AD_SETTINGS = adsSettings->winsBeforeAd;
    DEATHS_BEFORE_AD_SETTINGS = adsSettings->deathsBeforeAd;
  }
  noAds = forceNoAds;
  if (engine::AdService* ads = Service()) {
    // Registered before Initialize, so that a callback made during that call already finds its
    // listener.
    ads->AddListener(this);
    listening = true;
    ads->Initialize(adsSettings->gameId, adsSettings->testMode);
  }
  if (!noAds) StartRoutine(ShowBannerWhenReady());
  LogThresholds();
}

void AdsController::OnDestroy() {
  // The service outlives the scene.
  if (listening && Service()) Service()->RemoveListener(this);
  listening = false;
}

void AdsController::LogThresholds() {
  log().Write("Start. Wins: " + std::to_string(WINS_BEFORE_AD_SETTINGS) +
              " Deaths: " + std::to_string(DEATHS_BEFORE_AD_SETTINGS));
}

engine::Routine AdsController::ShowBannerWhenReady() {
  for (;;) {
    // Fetched anew on each pass: a missing service is waited for just like a banner that is not
    // ready.
    engine::AdService* ads = Service();
    if (ads && ads->IsReady(BANNER_PLACEMENT_ID)) {
      ads->SetBannerPosition(engine::BannerPosition::BottomCenter);
      ads->ShowBanner(BANNER_PLACEMENT_ID);
      co_return;
    }
    co_await engine::WaitSeconds(BANNER_RETRY_SECONDS);
  }
}

bool AdsController::ShowInterstitialAd(GameState state) {
  // Leaves before counting, so deaths and wins bring no ad closer while none is ready.
  if (noAds || !isAdsReady) return false;
  bool due = false;
  if (state == GameState::PLAYER_IS_DEAD) {
    deathsCountForAd += 1;
    // Strictly above: with a threshold of 2 the third death is due, with 0 the first.
    due = deathsCountForAd > DEATHS_BEFORE_AD_SETTINGS;
  } else if (state == GameState::PLAYER_IS_WON) {
    winsCountForAd += 1;
    due = winsCountForAd > WINS_BEFORE_AD_SETTINGS;
  } else {
    return false;
  }
  LogThresholds();
  if (!due) return false;
  stateBeforeAd = state;
  if (engine::AdService* ads = Service()) ads->Show(VIDEO_PLACEMENT_ID);
  // Both counts restart, whichever of them made the ad due.
  winsCountForAd = 0;
  deathsCountForAd = 0;
  return true;
}

void AdsController::ShowRewardedAd() {
  winsCountForAd = 0;
  deathsCountForAd = 0;
  stateBeforeAd = GameState::CONTINUE_AD_REQUEST;
  if (engine::AdService* ads = Service()) ads->Show(REWARDED_PLACEMENT_ID);
}

void AdsController::OnAdsReady(const std::string& placementId) {
  if (placementId == VIDEO_PLACEMENT_ID) isAdsReady = true;
}

void AdsController::OnAdsDidError(const std::string& message) { log().Write("Ads error: " + message); }

void AdsController::OnAdsDidStart(const std::string& placementId) { log().Write("Ad started: " + placementId); }

void AdsController::OnAdsDidFinish(const std::string& placementId, engine::ShowResult result) {
  GameState reported = stateBeforeAd;
  if (stateBeforeAd == GameState::CONTINUE_AD_REQUEST) {
    // Only a rewarded video watched to the end reports the continue; skipped or failed, it reports
    // the game over screen. An interstitial reports its own state whatever the result.
    reported = result == engine::ShowResult::Finished ? GameState::CONTINUE_AD_REQUEST : GameState::GAME_OVER_SCREEN;
  }
  adFinishedDelegate.Raise(runtime(), reported);
  log().Write("Ad finished: " + placementId + ", result " + engine::ShowResultName(result) + ", shown for " +
              GameStateName(stateBeforeAd));
}

void AdsController::Bind(engine::TypeBuilder<AdsController>& type) {
  type.Field("adsSettings", &AdsController::adsSettings)
      .Field("forceNoAds", &AdsController::forceNoAds)
      .Check([](const AdsController& c, engine::BuildContext& ctx) {
        if (!ctx.DryRun() && !c.adsSettings) ctx.Fail("an ad controller needs its 'adsSettings'");
      });
}

}  // namespace game
