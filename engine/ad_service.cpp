/*
 * Simulates ads with a clock and a queue of listener calls. Requests change the service's state at
 * once but only queue what listeners should hear; Step then makes the service ready, ends an ad
 * whose time is up and delivers the queue. Initialize has to come first, since readiness is
 * counted from it and Show refuses until it is reached. One full-screen ad can be up at a time,
 * while the banner is a separate flag.
 */
#include "engine/ad_service.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/log.h"

namespace engine {

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "?";
}

LocalAdService::LocalAdService(LocalAdOptions options, const Clock& clock, Log& log)
    : options_(options), clock_(&clock), log_(&log) {}

// Null and repeated listeners are ignored, so one listener does not hear the same call twice.
void LocalAdService::AddListener(AdListener* listener) {
  if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
  // A listener that comes after readiness (a reloaded scene) still hears of it.
  if (ready_) {
    for (const char* placement : kPlacements) {
      const std::string id = placement;
      Later([id](AdListener& l) { l.OnAdsReady(id); }, listener);
    }
  }
}

// Calls queued for this listener alone go with it; calls meant for everyone stay queued for the
// others.
void LocalAdService::RemoveListener(AdListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
  pending_.erase(
      std::remove_if(pending_.begin(), pending_.end(), [listener](const Pending& p) { return p.only == listener; }),
      pending_.end());
}

// Only the first call counts; a later one changes neither the game id nor the moment readiness is
// measured from.
void LocalAdService::Initialize(const std::string& gameId, bool testMode) {
  if (initialized_) return;
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  initFrame_ = clock_->FrameCount();
  initTime_ = clock_->UnscaledNowPrecise();
  log_->Write("Ads: initialised for game " + gameId + (testMode ? " in test mode" : "") +
              (options_.mode == LocalAdOptions::Mode::Off ? ", ads switched off" : ""));
}

bool LocalAdService::IsKnown(const std::string& placementId) {
  return std::any_of(std::begin(kPlacements), std::end(kPlacements), [&](const char* p) { return placementId == p; });
}

bool LocalAdService::IsReady(const std::string& placementId) const { return ready_ && IsKnown(placementId); }

// Queues the error and then a failed finish, so a caller that waits only for the finish still gets
// an answer.
void LocalAdService::Refuse(const std::string& placementId, const std::string& why) {
  const std::string message = "Ads: cannot show " + placementId + ": " + why;
  Later([message](AdListener& l) { l.OnAdsDidError(message); });
  Later([placementId](AdListener& l) { l.OnAdsDidFinish(placementId, ShowResult::Failed); });
}

void LocalAdService::Show(const std::string& placementId) {
  if (!IsKnown(placementId) || placementId == "banner") return Refuse(placementId, "no such full-screen placement");
  if (!IsReady(placementId)) return Refuse(placementId, "not ready");
  if (IsShowing()) return Refuse(placementId, shown_ + " is on screen");
  // Set at once, so a second Show in the same frame is already refused, although listeners hear of
  // the start only in the next Step.
  shown_ = placementId;
  // Unscaled time, so the game's time scale does not stretch the ad: shown at second 10 with
  // adSeconds 3, it ends at 13.
  shownUntil_ = clock_->UnscaledNowPrecise() + options_.adSeconds;
  log_->Write("Ads: showing " + placementId);
  Later([placementId](AdListener& l) { l.OnAdsDidStart(placementId); });
}

// A refused banner reports an error but no finish, unlike a refused full-screen ad.
void LocalAdService::ShowBanner(const std::string& placementId) {
  if (placementId != "banner" || !IsReady(placementId)) {
    const std::string message = "Ads: cannot show the banner " + placementId;
    Later([message](AdListener& l) { l.OnAdsDidError(message); });
    return;
  }
  bannerVisible_ = true;
}

float LocalAdService::SecondsLeft() const {
  if (!IsShowing()) return 0;
  return static_cast<float>(std::max(0.0, shownUntil_ - clock_->UnscaledNowPrecise()));
}

void LocalAdService::CloseShownAd() {
  if (IsShowing()) Finish(ShowResult::Skipped);
}

// The name is copied before it is cleared. As the ad is already gone when listeners hear of the
// finish, they may call Show for the next one from there.
void LocalAdService::Finish(ShowResult result) {
  const std::string placement = shown_;
  shown_.clear();
  log_->Write("Ads: " + placement + " ended, " + ShowResultName(result));
  Later([placement, result](AdListener& l) { l.OnAdsDidFinish(placement, result); });
}

void LocalAdService::Later(Call call, AdListener* only) { pending_.push_back({only, std::move(call)}); }

void LocalAdService::Step(Runtime&) {
  // Both the frame count and the time must have passed; the tiny margin keeps rounding from
  // delaying readiness by a frame.
  if (initialized_ && !ready_ && options_.mode == LocalAdOptions::Mode::Ready &&
      clock_->FrameCount() - initFrame_ >= options_.readyAfterFrames &&
      clock_->UnscaledNowPrecise() - initTime_ + 1e-9 >= options_.readyAfterSeconds) {
    ready_ = true;
    for (const char* placement : kPlacements) {
      const std::string id = placement;
      Later([id](AdListener& l) { l.OnAdsReady(id); });
    }
  }
  // Runs before the queue is taken, so the finish goes out in this same step.
  if (IsShowing() && clock_->UnscaledNowPrecise() + 1e-9 >= shownUntil_) Finish(options_.result);

  // Calls made by the listeners themselves wait for the next frame.
  std::deque<Pending> due;
  // With the queue swapped out, a Show made inside a callback fills the new `pending_` and cannot
  // lengthen or disturb this loop.
  due.swap(pending_);
  for (auto& p : due) {
    // A copy, because a callback may add or remove listeners; one added during a call does not get
    // that call.
    const std::vector<AdListener*> targets = listeners_;
    for (AdListener* l : targets) {
      if (p.only && p.only != l) continue;
      // A listener removed by an earlier call is gone.
      if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
      p.call(*l);
    }
  }
}

}  // namespace engine
