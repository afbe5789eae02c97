#pragma once
// The ad service: placements that become ready, full-screen ads that end with
// a result, and a banner strip. `LocalAdService` plays ads on this machine:
// an ad is a full-screen card that stays for a few seconds of real time.
//
// Listener calls come on the main thread: readiness, finish and errors of
// showing are reported from the service's frame step, never from inside
// `Show`, so a caller may change its own state after `Show` returns.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/services.h"

namespace engine {

class Clock;
class Log;

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult result);

enum class BannerPosition { BottomCenter, TopCenter };

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnAdsReady(const std::string& placementId) = 0;
  virtual void OnAdsDidError(const std::string& message) = 0;
  virtual void OnAdsDidStart(const std::string& placementId) = 0;
  virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;

  // A listener must be removed before it goes away.
  virtual void AddListener(AdListener* listener) = 0;
  virtual void RemoveListener(AdListener* listener) = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId) = 0;
  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& placementId) = 0;
  virtual void HideBanner() = 0;

  // What is on screen, for the desktop to draw.
  virtual bool IsShowing() const = 0;
  virtual const std::string& ShownPlacement() const = 0;
  virtual float SecondsLeft() const = 0;
  virtual bool BannerVisible() const = 0;
  virtual BannerPosition BannerPlace() const = 0;
  // The player closes the ad on screen: it ends as skipped at once.
  virtual void CloseShownAd() = 0;
};

struct LocalAdOptions {
  enum class Mode { Off, Ready, NeverReady };
  Mode mode = Mode::Ready;
  // Readiness comes once both have passed since initialisation.
  int readyAfterFrames = 30;
  float readyAfterSeconds = 0;
  // How long an ad stays on screen (real seconds) and how it then ends.
  float adSeconds = 3;
  ShowResult result = ShowResult::Finished;
};

class LocalAdService : public AdService, public FrameService {
 public:
  static constexpr const char* kPlacements[] = {"interstitial", "banner", "rewardedVideo"};

  LocalAdService(LocalAdOptions options, const Clock& clock, Log& log);

  void AddListener(AdListener* listener) override;
  void RemoveListener(AdListener* listener) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
  void ShowBanner(const std::string& placementId) override;
  void HideBanner() override { bannerVisible_ = false; }

  bool IsShowing() const override { return !shown_.empty(); }
  const std::string& ShownPlacement() const override { return shown_; }
  float SecondsLeft() const override;
  bool BannerVisible() const override { return bannerVisible_; }
  BannerPosition BannerPlace() const override { return bannerPosition_; }
  void CloseShownAd() override;

  void Step(Runtime& runtime) override;

  bool Initialized() const { return initialized_; }
  const std::string& GameId() const { return gameId_; }
  bool TestMode() const { return testMode_; }

 private:
  using Call = std::function<void(AdListener&)>;
  struct Pending {
    AdListener* only;  // nullptr: every listener
    Call call;
  };
  // Calls the listeners on the next frame step.
  void Later(Call call, AdListener* only = nullptr);
  void Refuse(const std::string& placementId, const std::string& why);
  void Finish(ShowResult result);
  static bool IsKnown(const std::string& placementId);

  LocalAdOptions options_;
  const Clock* clock_;
  Log* log_;
  std::vector<AdListener*> listeners_;
  std::deque<Pending> pending_;
  bool initialized_ = false;
  bool ready_ = false;
  std::string gameId_;
  bool testMode_ = false;
  std::int64_t initFrame_ = 0;
  double initTime_ = 0;
  std::string shown_;
  double shownUntil_ = 0;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
};

}  // namespace engine
