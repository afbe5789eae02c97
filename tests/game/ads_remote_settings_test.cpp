/*
 * Runs the ad controller and the remote config fetcher on the local services and checks which
 * thresholds end up in the controller's two static fields. The server's answer is a
 * remote_config.json in a scratch folder, written before the scene is started or a fetch is made.
 * The answer is handled during a later frame, so thresholds are checked only after stepping the
 * world. The statics outlive a world, which is why they are reset around each test and between the
 * rounds of a loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/ads_controller.h"
#include "ads/ads_settings.h"
#include "engine/remote_config_service.h"
#include "engine/services_setup.h"
#include "ads/remote_config_fetcher.h"
#include "ui_support.h"

using game::AdsController;
using game::GameState;

namespace {

class RemoteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ui_testing::ResetAdStatics(); }
  void TearDown() override {
    // The world goes first, so that nothing its objects do while they are destroyed can touch the
    // statics after the reset.
    world.reset();
    ui_testing::ResetAdStatics();
  }

  // The gameplay scene's ad objects: settings with 5 and 5, the controller
  // and the fetcher, all made in one go as a loaded scene makes them.
  void Start() {
    world = std::make_unique<ui_testing::UiWorld>(dir.Path());
    engine::LocalServiceOptions options;
    // Without a delay an ad can be ready within a few frames of the controller starting it up.
    options.ads.readyAfterFrames = 0;
    engine::InstallLocalServices(*world->runtime, options);
    world->scene().BeginBuild();
    engine::GameObject* object = world->scene().CreateObject("Ads");
    auto* settings = object->AddComponent<game::AdsSettings>();
    settings->gameId = "1234567";
    settings->deathsBeforeAd = 5;
    settings->winsBeforeAd = 5;
    controller = object->AddComponent<AdsController>();
    // Set before EndBuild, so the settings are in place when the controller starts. That start
    // comes with the first step, which leaves a test room to preset the statics between Start and
    // Step.
    controller->adsSettings = settings;
    fetcher = object->AddComponent<game::RemoteConfigFetcher>();
    world->scene().EndBuild({object});
  }
  engine::LocalRemoteConfigService& config() {
    // The cast holds because InstallLocalServices put the local service there. Call this only once
    // the world exists and its services are installed.
    return static_cast<engine::LocalRemoteConfigService&>(*world->runtime->services().remoteConfig);
  }
  // A mismatch is reported with the line of this helper, so tests that loop over cases add a
  // SCOPED_TRACE to tell which case failed.
  void Thresholds(int wins, int deaths) {
    EXPECT_EQ(AdsController::WINS_BEFORE_AD_SETTINGS, wins);
    EXPECT_EQ(AdsController::DEATHS_BEFORE_AD_SETTINGS, deaths);
  }

  ui_testing::ScratchDir dir;
  std::unique_ptr<ui_testing::UiWorld> world;
  // The scene owns this component and the fetcher; both pointers dangle after world.reset().
  AdsController* controller = nullptr;
  game::RemoteConfigFetcher* fetcher = nullptr;
};

TEST_F(RemoteSettingsTest, FreshValuesArrivingAfterFirstActivationReplaceTheAssetDefaults) {
  dir.Write("remote_config.json", R"({"Wins Before Ad": 1, "Fails Before Ad": 0})");
  Start();
  world->Step();
  // The controller started with the asset's values; the answer came after.
  EXPECT_TRUE(world->Logged("Start. Wins: 5 Deaths: 5"));
  EXPECT_TRUE(world->Logged("Received remote config: wins=1, fails=0"));
  Thresholds(1, 0);
  world->Step(2);
  ASSERT_TRUE(controller->IsAdsReady());
  // The deaths threshold is now 0, so this first request after a death is granted.
  EXPECT_TRUE(controller->ShowInterstitialAd(GameState::PLAYER_IS_DEAD));
}

TEST_F(RemoteSettingsTest, ThresholdsSetBeforeFirstActivationAreKeptOnlyWhenBothAreSet) {
  struct Case {
    const char* name;
    // -1 stands for a threshold that is not set.
    int wins, deaths;  // already set when the controller starts
    int expectedWins, expectedDeaths;
  };
  const Case cases[] = {
      {"both set", 4, 1, 4, 1},
      {"only wins set", 4, -1, 5, 5},
      {"only deaths set", -1, 1, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    // No config file is written here, so only the controller's start can change these values. With
    // 4 and -1 it counts the pair as unset and puts the asset's 5 in both, overwriting the 4 as
    // well.
    AdsController::WINS_BEFORE_AD_SETTINGS = c.wins;
    AdsController::DEATHS_BEFORE_AD_SETTINGS = c.deaths;
    world->Step();
    Thresholds(c.expectedWins, c.expectedDeaths);
    world.reset();
    ui_testing::ResetAdStatics();
  }
}

TEST_F(RemoteSettingsTest, AKeyMissingFromAFreshAnswerIsZero) {
  dir.Write("remote_config.json", R"({"Wins Before Ad": 2})");
  Start();
  world->Step();
  // The missing "Fails Before Ad" overwrites the asset's 5 with 0; the default is not kept for it.
  Thresholds(2, 0);
  EXPECT_TRUE(world->Logged("Received remote config: wins=2, fails=0"));
}

TEST_F(RemoteSettingsTest, AnswersWithoutFreshValuesChangeNothing) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no file
    const char* logged;
  };
  const Case cases[] = {
      {"no file: default values", nullptr, nullptr},
      {"damaged file", R"({"Wins Before Ad": )", "is damaged"},
      {"not an object", "[1, 2]", "must hold an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what an earlier case wrote; removing a file that does not exist is no error.
    std::filesystem::remove(dir.File("remote_config.json"));
    if (c.file) dir.Write("remote_config.json", c.file);
    Start();
    world->Step(2);
    EXPECT_TRUE(world->Logged("No new settings, use old or default ones."));
    // Having no file is an ordinary state with no message of its own to look for.
    if (c.logged) {
      EXPECT_TRUE(world->Logged(c.logged));
    }
    EXPECT_FALSE(world->Logged("Received remote config"));
    Thresholds(5, 5);
    world.reset();
    ui_testing::ResetAdStatics();
  }
}

TEST_F(RemoteSettingsTest, ACachedAnswerKeepsTheThresholdsInForce) {
  dir.Write("remote_config.json", R"({"Wins Before Ad": 3, "Fails Before Ad": 4})");
  Start();
  world->Step();
  Thresholds(3, 4);
  // The server cannot be reached any more: the next fetch has only the
  // values of the last one.
  std::filesystem::remove(dir.File("remote_config.json"));
  // The lines checked below must come from the second fetch, not from the first.
  world->runtime->log().ClearCaptured();
  config().FetchConfigs(game::RemoteConfigFetcher::userAttributes, game::RemoteConfigFetcher::appAttributes);
  // 7 is a marker: had the cached answer been applied, the coming step would have put 3 back.
  AdsController::WINS_BEFORE_AD_SETTINGS = 7;
  world->Step();
  EXPECT_TRUE(world->Logged("No new settings, use old or default ones."));
  Thresholds(7, 4);
  // The cached values can still be read from the service: 4, not the fallback -1.
  EXPECT_EQ(config().GetInt("Fails Before Ad", -1), 4);
}

TEST_F(RemoteSettingsTest, TheAnswerComesOnALaterFrameThanTheRequest) {
  dir.Write("remote_config.json", R"({"Wins Before Ad": 1, "Fails Before Ad": 1})");
  world = std::make_unique<ui_testing::UiWorld>(dir.Path());
  engine::InstallLocalServices(*world->runtime, {});
  std::vector<engine::ConfigOrigin> answers;
  // The lambda holds a reference to a local vector, so no answer may arrive after the test body
  // has ended.
  config().SubscribeFetchCompleted([&](const engine::ConfigResponse& r) { answers.push_back(r.origin); });
  world->Step();
  config().FetchConfigs({}, {});
  EXPECT_TRUE(answers.empty());
  world->Step();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], engine::ConfigOrigin::Remote);
  // A whole number out of the 32-bit range is left out, with a log line.
  dir.Write("remote_config.json", R"({"Wins Before Ad": 4294967296, "Fails Before Ad": 2})");
  config().FetchConfigs({}, {});
  world->Step();
  // 4294967296 is 2 to the power 32, too large even for an unsigned 32-bit number. The key is
  // dropped from the new answer and the earlier 1 does not survive, so the fallback -1 comes back,
  // while the valid key beside it is still taken.
  EXPECT_EQ(config().GetInt("Wins Before Ad", -1), -1);
  EXPECT_EQ(config().GetInt("Fails Before Ad", -1), 2);
  EXPECT_TRUE(world->Logged("\"Wins Before Ad\" is not a 32-bit whole number"));
}

TEST_F(RemoteSettingsTest, AFetcherGoneBeforeTheAnswerIsNotCalled) {
  dir.Write("remote_config.json", R"({"Wins Before Ad": 1, "Fails Before Ad": 1})");
  Start();
  // All three components sit on this one object, so the controller goes too, before its first
  // start. That is why the wins threshold still holds the -1 of an unset value.
  world->scene().DestroyImmediate(&fetcher->gameObject());
  world->Step(2);
  EXPECT_FALSE(world->Logged("Received remote config"));
  EXPECT_EQ(AdsController::WINS_BEFORE_AD_SETTINGS, -1);
}

}  // namespace
