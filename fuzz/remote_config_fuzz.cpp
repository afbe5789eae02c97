// The remote-settings reader on arbitrary bytes: whole numbers by key, and
// messages for what it leaves out; never a crash.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/remote_config_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, std::int32_t> values;
  std::vector<std::string> problems;
  engine::LocalRemoteConfigService::ReadValues(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                               values, problems);
  return 0;
}
