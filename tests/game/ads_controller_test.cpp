/*
 * Checks when the ad controller shows interstitials, rewarded videos and the banner, and what it
 * reports when an ad ends. The fixture builds a fresh world with the local ad service, adds
 * settings and a controller, and collects in a list the states sent through the static
 * adFinishedDelegate. Tests wait until ads are ready, ask for one, then step frames until the list
 * grows. Several tests call Start once per case, so each case begins with new counters and a new
 * service.
 */
#include "ads/ads_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_settings.h"
#include "engine/ad_service.h"
#include "engine/services_setup.h"
#include "ui_support.h"

using game::AdsController;
using game::GameState;

namespace {

class AdsControllerTest : public ::testing::Test {
 protected:
  // The delegate is static and outlives a world, so the statics are reset before and after each
  // test to keep one test's subscription from reaching the next.
  void SetUp() override { ui_testing::ResetAdStatics(); }
  void TearDown() override {
    world.reset();
    ui_testing::ResetAdStatics();
  }

  // An ad controller over the local ad service, first-activated.
  void Start(int deathsBeforeAd, int winsBeforeAd, engine::LocalAdOptions ads = Quick(), bool forceNoAds = false) {
    // The old world goes before the new one is made, which leaves earlier settings and controller
    // pointers invalid until they are set again below. The reset must also drop the previous
    // subscription: with two in place, one ad would be reported twice and StepUntilAdEnds would
    // fail.
    world.reset();
    ui_testing::ResetAdStatics();
    world = std::make_unique<ui_testing::UiWorld>();
    engine::LocalServiceOptions options;
    options.ads = ads;
    engine::InstallLocalServices(*world->runtime, options);
    engine::GameObject* object = world->scene().CreateObject("Ads");
    settings = object->AddComponent<game::AdsSettings>();
    settings->gameId = "1234567";
    settings->deathsBeforeAd = deathsBeforeAd;
    settings->winsBeforeAd = winsBeforeAd;
    controller = object->AddComponent<AdsController>();
    controller->adsSettings = settings;
    controller->forceNoAds = forceNoAds;
    AdsController::adFinishedDelegate.Subscribe([this](GameState s) { reported.push_back(s); });
    // The settings and switches are in place before this first frame, in which the controller is
    // first activated.
    world->Step();
  }
  static engine::LocalAdOptions Quick() {
    engine::LocalAdOptions o;
    o.readyAfterFrames = 3;
    o.adSeconds = 0.5f;
    return o;
  }
  void StepUntilReady() {
    // Gives up after 100 frames, so a service that never gets ready fails the check instead of
    // looping forever. A failed ASSERT leaves only this helper, not the test that called it.
    for (int i = 0; i < 100 && !controller->IsAdsReady(); ++i) world->Step();
    ASSERT_TRUE(controller->IsAdsReady());
  }
  // Lets the ad on screen run out (or end as the service is told).
  void StepUntilAdEnds() {
    // Waits for the list to grow rather than for a fixed time, then insists on exactly one new
    // report, so an end announced twice in the same frame fails too.
    const std::size_t before = reported.size();
    for (int i = 0; i < 200 && reported.size() == before; ++i) world->Step();
    ASSERT_EQ(reported.size(), before + 1) << "the ad never reported its end";
  }
  // The cast holds because Start installs the local services; call it only after Start.
  engine::LocalAdService& ads() { return static_cast<engine::LocalAdService&>(*world->runtime->services().ads); }

  std::unique_ptr<ui_testing::UiWorld> world;
  game::AdsSettings* settings = nullptr;
  AdsController* controller = nullptr;
  std::vector<GameState> reported;
};

TEST_F(AdsControllerTest, InterstitialsFollowTheThresholdsOfDeathsAndWins) {
  struct Case {
    const char* name;
    int deaths, wins;
    const char* events;    // D: a death, W: a win
    const char* expected;  // 1: an interstitial started
  };
  // An ad starts on the event that takes its count past the threshold: with 2 for deaths, the
  // first two only count and the third shows. In "DDWWDWWWW" the fifth event is the third death,
  // so an ad starts and both counts return to 0; the two wins before it are forgotten, and with a
  // threshold of 3 it takes four new wins to bring the next ad.
  const Case cases[] = {
      {"the third death in a row", 2, 3, "DDD", "001"},
      {"a win between deaths keeps the deaths", 2, 3, "DDWD", "0001"},
      {"a death ad resets the wins too", 2, 3, "DDWWDWWWW", "000010001"},
      {"a win ad resets the deaths too", 2, 3, "DDWWWWDDD", "000001001"},
      {"threshold 0: after every one", 0, 0, "DWDW", "1111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reported.clear();
    Start(c.deaths, c.wins);
    StepUntilReady();
    std::string shown;
    for (const char* e = c.events; *e; ++e) {
      const GameState state = *e == 'D' ? GameState::PLAYER_IS_DEAD : GameState::PLAYER_IS_WON;
      const bool started = controller->ShowInterstitialAd(state);
      shown += started ? '1' : '0';
      if (started) {
        EXPECT_EQ(controller->DeathsCountForAd(), 0);
        EXPECT_EQ(controller->WinsCountForAd(), 0);
        ads().CloseShownAd();
        StepUntilAdEnds();
        // The report carries the state the ad was asked for, even when the ad is closed early.
        EXPECT_EQ(reported.back(), state);
      }
    }
    EXPECT_EQ(shown, c.expected);
  }
}

TEST_F(AdsControllerTest, EveryCountedEventLogsTheThresholds) {
  Start(2, 3);
  StepUntilReady();
  world->runtime->log().ClearCaptured();
  controller->ShowInterstitialAd(GameState::PLAYER_IS_DEAD);
  // The logged numbers are the thresholds, not the counts: only one death has happened, yet the
  // line says 2.
  EXPECT_TRUE(world->Logged("Start. Wins: 3 Deaths: 2"));
  // Other states are neither counted nor logged.
  world->runtime->log().ClearCaptured();
  EXPECT_FALSE(controller->ShowInterstitialAd(GameState::GAMEPLAY));
  EXPECT_FALSE(world->Logged("Start. Wins:"));
  EXPECT_EQ(controller->DeathsCountForAd(), 1);
}

TEST_F(AdsControllerTest, NothingIsCountedBeforeTheInterstitialIsReady) {
  engine::LocalAdOptions late = Quick();
  late.readyAfterFrames = 30;
  Start(2, 0, late);
  ASSERT_FALSE(controller->IsAdsReady());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(controller->ShowInterstitialAd(GameState::PLAYER_IS_DEAD));
  // The threshold for wins is 0, so this win would bring an ad at once if readiness were not
  // checked first.
  EXPECT_FALSE(controller->ShowInterstitialAd(GameState::PLAYER_IS_WON));
  EXPECT_EQ(controller->DeathsCountForAd(), 0);
  EXPECT_EQ(controller->WinsCountForAd(), 0);

  StepUntilReady();
  // Counting starts now: the deaths before did not bring the ad closer.
  EXPECT_FALSE(controller->ShowInterstitialAd(GameState::PLAYER_IS_DEAD));
  EXPECT_FALSE(controller->ShowInterstitialAd(GameState::PLAYER_IS_DEAD));
  EXPECT_TRUE(controller->ShowInterstitialAd(GameState::PLAYER_IS_DEAD));
}

TEST_F(AdsControllerTest, AServiceThatIsOffOrNeverReadyShowsNoScheduledAd) {
  for (auto mode : {engine::LocalAdOptions::Mode::Off, engine::LocalAdOptions::Mode::NeverReady}) {
    SCOPED_TRACE(static_cast<int>(mode));
    engine::LocalAdOptions options = Quick();
    options.mode = mode;
    // With both thresholds at 0 the first death would be enough, so a refusal below can come only
    // from the service's state.
    Start(0, 0, options);
    world->Step(120);
    EXPECT_FALSE(controller->IsAdsReady());
    EXPECT_FALSE(controller->ShowInterstitialAd(GameState::PLAYER_IS_DEAD));
    EXPECT_FALSE(ads().BannerVisible());
    // A rewarded video asked for anyway ends as not watched: nothing is paid.
    reported.clear();
    controller->ShowRewardedAd();
    StepUntilAdEnds();
    EXPECT_EQ(reported.back(), GameState::GAME_OVER_SCREEN);
  }
}

TEST_F(AdsControllerTest, TheBannerShowsAtTheBottomOnceReady) {
  Start(2, 3);
  EXPECT_FALSE(ads().BannerVisible());
  StepUntilReady();
  world->Step(40);  // the routine looks every 0.5 s of game time
  EXPECT_TRUE(ads().BannerVisible());
  EXPECT_EQ(ads().BannerPlace(), engine::BannerPosition::BottomCenter);
  EXPECT_EQ(ads().GameId(), "1234567");
  EXPECT_TRUE(ads().TestMode());
}

TEST_F(AdsControllerTest, ForceNoAdsStopsBannerAndInterstitialsButNotTheRewardedVideo) {
  Start(0, 0, Quick(), /*forceNoAds=*/true);
  EXPECT_TRUE(controller->noAds);
  // Switching ads off does not keep them from becoming ready, so the refusals below are due to
  // noAds and not to a missing ad.
  StepUntilReady();
  world->Step(60);
  EXPECT_FALSE(ads().BannerVisible());
  EXPECT_FALSE(controller->ShowInterstitialAd(GameState::PLAYER_IS_DEAD));
  EXPECT_FALSE(controller->ShowInterstitialAd(GameState::PLAYER_IS_WON));
  EXPECT_EQ(controller->DeathsCountForAd(), 0);
  EXPECT_EQ(controller->WinsCountForAd(), 0);

  controller->ShowRewardedAd();
  EXPECT_EQ(ads().ShownPlacement(), AdsController::REWARDED_PLACEMENT_ID);
  StepUntilAdEnds();
  EXPECT_EQ(reported.back(), GameState::CONTINUE_AD_REQUEST);
}

TEST_F(AdsControllerTest, ARewardedVideoReportsWhetherItWasWatchedToTheEnd) {
  struct Case {
    const char* name;
    engine::ShowResult result;
    bool closedEarly;
    GameState expected;
  };
  const Case cases[] = {
      {"watched to the end", engine::ShowResult::Finished, false, GameState::CONTINUE_AD_REQUEST},
      {"closed early", engine::ShowResult::Finished, true, GameState::GAME_OVER_SCREEN},
      {"skipped by the service", engine::ShowResult::Skipped, false, GameState::GAME_OVER_SCREEN},
      {"failed", engine::ShowResult::Failed, false, GameState::GAME_OVER_SCREEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reported.clear();
    engine::LocalAdOptions options = Quick();
    options.result = c.result;
    // Thresholds of 5 let the death below be counted without starting an interstitial, which would
    // get in the way of the video.
    Start(5, 5, options);
    world->runtime->tracing = true;
    StepUntilReady();
    controller->ShowInterstitialAd(GameState::PLAYER_IS_DEAD);
    // Makes sure there is something to reset; otherwise the zero checked after the request would
    // prove nothing.
    ASSERT_EQ(controller->DeathsCountForAd(), 1);
    controller->ShowRewardedAd();
    // Asking for the video resets the interstitial counters.
    EXPECT_EQ(controller->DeathsCountForAd(), 0);
    world->Step();
    ASSERT_TRUE(ads().IsShowing());
    // The service is set to Finished in this case as well, so it is closing the ad that turns the
    // outcome into GAME_OVER_SCREEN.
    if (c.closedEarly) ads().CloseShownAd();
    StepUntilAdEnds();
    EXPECT_EQ(reported.back(), c.expected);
    // The trace names what the video was shown for, as the flow hears it.
    EXPECT_TRUE(world->Logged("event: AdsController.adFinishedDelegate(" + game::GameStateName(c.expected) + ")"));
  }
}

TEST_F(AdsControllerTest, AnAdStillOnScreenWhenTheSceneGoesReachesNoOne) {
  Start(0, 0);
  StepUntilReady();
  ASSERT_TRUE(controller->ShowInterstitialAd(GameState::PLAYER_IS_DEAD));
  // The fixture's subscription to the static delegate is still in place, so an empty list means
  // that the end of the ad was not passed on once its controller was gone.
  world->scene().DestroyImmediate(&controller->gameObject());
  world->Step(60);
  EXPECT_FALSE(ads().IsShowing());
  EXPECT_TRUE(reported.empty());
}

TEST(AdsSettingsTest, TheGameIdentifierIsSevenDecimalDigits) {
  EXPECT_TRUE(game::AdsSettings::IsGameId("1000001"));
  // The last two have the right length of seven characters, so only a check of each character
  // refuses the letter and the leading space.
  for (const char* bad : {"", "397140", "10000011", "39714a5", " 397140"})
    EXPECT_FALSE(game::AdsSettings::IsGameId(bad)) << bad;
}

}  // namespace
