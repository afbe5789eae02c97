/*
 * Builds the three local services, hands each to the runtime's Services and sets its slot there;
 * the ad and remote configuration services also join frameServices.
 */
#include "engine/services_setup.h"

#include <memory>

#include "engine/analytics_service.h"
#include "engine/remote_config_service.h"
#include "engine/runtime.h"

namespace engine {

void InstallLocalServices(Runtime& runtime, const LocalServiceOptions& options) {
  Services& services = runtime.services();
  const std::string& dataDir = runtime.Options().dataDir;

  auto ads = services.Own(std::make_shared<LocalAdService>(options.ads, runtime.clock(), runtime.log()));
  services.ads = ads;
  services.frameServices.push_back(ads);

  services.analytics = services.Own(
      std::make_shared<LocalAnalyticsService>(dataDir.empty() ? "" : dataDir + "/analytics.jsonl", runtime.log()));

  std::string configPath = options.remoteConfigFile;
  // A given file wins over the data folder: "a.json" stays as it is, while no file and the folder
  // "save" give "save/remote_config.json".
  if (configPath.empty() && !dataDir.empty()) configPath = dataDir + "/remote_config.json";
  auto config = services.Own(std::make_shared<LocalRemoteConfigService>(configPath, runtime.clock(), runtime.log()));
  services.remoteConfig = config;
  services.frameServices.push_back(config);
}

}  // namespace engine
