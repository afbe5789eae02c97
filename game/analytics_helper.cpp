#include "game/analytics_helper.h"

#include <memory>

#include "engine/analytics_service.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "world/const.h"

namespace game {

AnalyticsHelper* AnalyticsHelper::single = nullptr;

AnalyticsHelper* AnalyticsHelper::Instance(engine::Runtime& runtime) {
  if (single) {
    runtime.log().Error("AnalyticsHelper: Trying to create the second instance of AnalyticsHelper is not a good idea.");
    return nullptr;
  }
  // Owned by the runtime, so that it goes when the run ends and a new run
  // (a test, say) starts with a helper of its own.
  std::shared_ptr<AnalyticsHelper> helper(new AnalyticsHelper(runtime));
  single = runtime.services().Own(std::move(helper));
  return single;
}

AnalyticsHelper::AnalyticsHelper(engine::Runtime& runtime) : services(&runtime.services()) {}

AnalyticsHelper::~AnalyticsHelper() {
  if (single == this) single = nullptr;
}

void AnalyticsHelper::FireEvent(const std::string& eventName, const std::string& paramKey, std::int32_t paramValue) {
  if (services->analytics) services->analytics->CustomEvent(eventName, {{paramKey, paramValue}});
}

void AnalyticsHelper::IncrementDeaths() { deathsBeforeWinInLevel += 1; }

void AnalyticsHelper::Win(int levelIndex) {
  if (services->analytics) {
    services->analytics->CustomEvent(Const::DEATHS_FOR_LEVEL,
                                     {{Const::LEVEL_INDEX, levelIndex}, {Const::DEATHS, deathsBeforeWinInLevel}});
  }
  deathsBeforeWinInLevel = 0;
}

}  // namespace game
