#pragma once
// Outside services the game talks to (ads, analytics, remote settings). The
// local implementations live in the engine; the runtime only holds them and
// steps those that need a frame.
#include <memory>
#include <vector>

namespace engine {

class Runtime;
class AdService;
class AnalyticsService;
class RemoteConfigService;

// A service that does work at the end of every frame (a delayed callback).
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void Step(Runtime& runtime) = 0;
};

struct Services {
  AdService* ads = nullptr;
  AnalyticsService* analytics = nullptr;
  RemoteConfigService* remoteConfig = nullptr;
  std::vector<FrameService*> frameServices;
  // Keeps services alive as long as the runtime.
  std::vector<std::shared_ptr<void>> owned;

  template <class S>
  S* Own(std::shared_ptr<S> service) {
    S* raw = service.get();
    owned.push_back(std::shared_ptr<void>(std::move(service)));
    return raw;
  }
};

}  // namespace engine
