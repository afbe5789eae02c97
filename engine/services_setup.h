#pragma once
// Puts the local ad, analytics and remote configuration services into a
// runtime. Files live in the runtime's data folder: analytics.jsonl is
// written there and remote_config.json read from there (or from the given
// file); with an empty data folder nothing is written and, without a given
// file, the remote configuration has nothing to offer.
#include <string>

#include "engine/ad_service.h"

namespace engine {

class Runtime;

struct LocalServiceOptions {
  LocalAdOptions ads;
  std::string remoteConfigFile;  // empty: remote_config.json in the data folder
};

void InstallLocalServices(Runtime& runtime, const LocalServiceOptions& options);

}  // namespace engine
