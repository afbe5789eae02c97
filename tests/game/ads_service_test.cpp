/*
 * Drives the local ad service frame by frame and compares the listener calls it makes, noted as
 * strings, with the expected sequence. A test builds a runtime with Make, calls Initialize, steps
 * frames and empties the journal with Take, so that the next comparison covers new calls only.
 * Show changes the service's state at once, but its outcome reaches the listeners during later
 * frames, so at least one frame must pass before the journal is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ad_service.h"
#include "engine/services_setup.h"
#include "ui_support.h"

using engine::LocalAdOptions;
using engine::LocalAdService;
using engine::ShowResult;

namespace {

// Notes every call of the service, in order.
struct Journal : engine::AdListener {
  std::vector<std::string> calls;
  void OnAdsReady(const std::string& p) override { calls.push_back("ready " + p); }
  // The message is dropped: the tests check that an error came and at which place in the order,
  // not its text.
  void OnAdsDidError(const std::string&) override { calls.push_back("error"); }
  void OnAdsDidStart(const std::string& p) override { calls.push_back("start " + p); }
  void OnAdsDidFinish(const std::string& p, ShowResult r) override {
    calls.push_back("finish " + p + " " + engine::ShowResultName(r));
  }
  // Hands over the calls so far and leaves an empty list, so each call is checked in one
  // comparison only.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// The service in a runtime of its own, run in frames of 0.1 s.
class AdServiceTest : public ::testing::Test {
 protected:
  void Make(LocalAdOptions options) {
    world = std::make_unique<ui_testing::UiWorld>();
    engine::LocalServiceOptions all;
    all.ads = options;
    engine::InstallLocalServices(*world->runtime, all);
    // The pointer belongs to the current world; a further Make replaces the world and this pointer
    // with it.
    service = static_cast<LocalAdService*>(world->runtime->services().ads);
    // The journal outlives the worlds, so a test that calls Make in a loop would otherwise see
    // calls of the round before.
    journal.calls.clear();
    service->AddListener(&journal);
  }
  // At 0.1 s a frame, ten frames make up one second of an ad or of a delay.
  void Frames(int n) { world->Step(n, 0.1); }
  static LocalAdOptions Options(int readyAfterFrames, float adSeconds = 1.0f) {
    LocalAdOptions o;
    o.readyAfterFrames = readyAfterFrames;
    o.adSeconds = adSeconds;
    return o;
  }

  // Declared before the world and so destroyed after it: the service holds a pointer to the
  // journal for as long as the world lives.
  Journal journal;
  std::unique_ptr<ui_testing::UiWorld> world;
  LocalAdService* service = nullptr;
};

TEST_F(AdServiceTest, PlacementsBecomeReadyAfterTheDelayAndOnlyOnceInitialised) {
  Make(Options(3));
  // Five frames are more than the delay of three, yet they count for nothing. The delay runs from
  // Initialize: not ready after two frames, ready after the third.
  Frames(5);
  EXPECT_TRUE(journal.Take().empty()) << "not initialised yet";
  service->Initialize("1234567", false);
  Frames(2);
  EXPECT_FALSE(service->IsReady("interstitial"));
  Frames(1);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"ready interstitial", "ready banner", "ready rewardedVideo"}));
  EXPECT_TRUE(service->IsReady("rewardedVideo"));
  EXPECT_FALSE(service->IsReady("video"));

  // A listener that comes later hears of the readiness too, alone.
  Journal late;
  service->AddListener(&late);
  Frames(1);
  // One call for each of the three placements.
  EXPECT_EQ(late.calls.size(), 3u);
  EXPECT_TRUE(journal.Take().empty());
  // The late listener is a local, so it has to leave the service before it goes out of scope.
  service->RemoveListener(&late);
}

TEST_F(AdServiceTest, ReadinessCanWaitForRealSeconds) {
  LocalAdOptions o = Options(0);
  // The frame delay is 0, so only the seconds hold readiness back: nine frames make 0.9 s, the
  // tenth completes the second.
  o.readyAfterSeconds = 1.0f;
  Make(o);
  service->Initialize("1234567", true);
  Frames(9);
  EXPECT_FALSE(service->IsReady("banner"));
  Frames(1);
  EXPECT_TRUE(service->IsReady("banner"));
}

TEST_F(AdServiceTest, AnAdStaysForItsSecondsOfRealTimeThenEndsAsConfigured) {
  for (ShowResult result : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
    SCOPED_TRACE(engine::ShowResultName(result));
    LocalAdOptions o = Options(0, 1.0f);
    o.result = result;
    Make(o);
    service->Initialize("1234567", false);
    Frames(1);
    // Throws away the ready calls, which are not the subject here.
    journal.Take();
    service->Show("interstitial");
    // Nothing is reported from inside Show.
    EXPECT_TRUE(journal.calls.empty());
    EXPECT_TRUE(service->IsShowing());
    EXPECT_EQ(service->ShownPlacement(), "interstitial");
    Frames(5);
    // Five frames of 0.1 s leave half of the 1 s ad. The tolerance is there because 0.1 has no
    // exact binary form.
    EXPECT_NEAR(service->SecondsLeft(), 0.5f, 1e-4);
    Frames(5);
    EXPECT_FALSE(service->IsShowing());
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"start interstitial", std::string("finish interstitial ") +
                                                                                  engine::ShowResultName(result)}));
  }
}

TEST_F(AdServiceTest, ClosingTheAdEndsItSkippedAtOnce) {
  // Thirty seconds are far more than the test steps through, so the ad can only end by being
  // closed.
  Make(Options(0, 30.0f));
  service->Initialize("1234567", false);
  Frames(1);
  journal.Take();
  service->Show("rewardedVideo");
  Frames(1);
  service->CloseShownAd();
  // The ad is off the screen as soon as the call returns; the listener's side of it is checked a
  // frame later.
  EXPECT_FALSE(service->IsShowing());
  Frames(1);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo skipped"}));
  // Closing with nothing on screen does nothing.
  service->CloseShownAd();
  Frames(1);
  EXPECT_TRUE(journal.Take().empty());
}

TEST_F(AdServiceTest, WhatCannotBeShownEndsAsFailed) {
  struct Case {
    const char* name;
    LocalAdOptions::Mode mode;
    bool initialise;
    const char* placement;
  };
  const Case cases[] = {
      {"not initialised", LocalAdOptions::Mode::Ready, false, "interstitial"},
      {"never ready", LocalAdOptions::Mode::NeverReady, true, "interstitial"},
      {"switched off", LocalAdOptions::Mode::Off, true, "rewardedVideo"},
      {"unknown placement", LocalAdOptions::Mode::Ready, true, "video"},
      {"the banner is no full-screen ad", LocalAdOptions::Mode::Ready, true, "banner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalAdOptions o = Options(0);
    o.mode = c.mode;
    Make(o);
    if (c.initialise) service->Initialize("1234567", false);
    Frames(1);
    journal.Take();
    service->Show(c.placement);
    // A refused request never counts as showing, but it is still answered: an error first, then a
    // finish with the result failed. A caller that waits for the finish is therefore not left
    // waiting.
    EXPECT_FALSE(service->IsShowing());
    Frames(1);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"error", std::string("finish ") + c.placement + " failed"}));
  }
}

TEST_F(AdServiceTest, ASecondAdWhileOneIsOnScreenFailsAndLeavesTheFirst) {
  Make(Options(0));
  service->Initialize("1234567", false);
  Frames(1);
  journal.Take();
  service->Show("interstitial");
  // A different placement, so that the journal shows which of the two requests failed.
  service->Show("rewardedVideo");
  Frames(1);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"start interstitial", "error", "finish rewardedVideo failed"}));
  EXPECT_EQ(service->ShownPlacement(), "interstitial");
}

TEST_F(AdServiceTest, AListenerRemovedByAnEarlierCallIsNotCalledAgain) {
  // The first listener takes the second one away when the ad ends.
  struct Remover : Journal {
    LocalAdService* service = nullptr;
    engine::AdListener* other = nullptr;
    void OnAdsDidFinish(const std::string& p, ShowResult r) override {
      Journal::OnAdsDidFinish(p, r);
      // This runs while the service is in the middle of telling its listeners about the finish, so
      // the removal must take effect within that same round.
      service->RemoveListener(other);
    }
  };
  Make(Options(0, 0.1f));
  Remover remover;
  remover.service = service;
  remover.other = &journal;
  // Make has already added the journal. Taking it off and adding it again puts it behind the
  // remover; in front, it would get the finish before being removed and the test would prove
  // nothing.
  service->RemoveListener(&journal);
  service->AddListener(&remover);
  service->AddListener(&journal);
  service->Initialize("1234567", false);
  Frames(1);
  journal.Take();
  service->Show("interstitial");
  // The ad lasts 0.1 s, so three frames are enough for it to start and end.
  Frames(3);
  EXPECT_EQ(remover.calls.back(), "finish interstitial finished");
  // The start reached the journal, the finish no longer did.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"start interstitial"}));
}

TEST_F(AdServiceTest, TheBannerShowsOnlyWhenReady) {
  Make(Options(2));
  service->Initialize("1234567", false);
  // Asked for before the two frames of delay have passed, so the banner stays hidden.
  service->ShowBanner("banner");
  EXPECT_FALSE(service->BannerVisible());
  Frames(2);
  service->SetBannerPosition(engine::BannerPosition::BottomCenter);
  service->ShowBanner("banner");
  EXPECT_TRUE(service->BannerVisible());
  service->HideBanner();
  EXPECT_FALSE(service->BannerVisible());
}

}  // namespace
