// The preference store's reading of a saved file on arbitrary bytes: values,
// or a problem that keeps the file aside; never a crash.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, std::int32_t> values;
  engine::PreferenceStore::ReadValues(std::string_view(reinterpret_cast<const char*>(data), size), values);
  return 0;
}
