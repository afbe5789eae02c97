// The input-script reader on arbitrary bytes: a script or a ScriptError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    engine::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  } catch (const engine::ScriptError&) {
  }
  return 0;
}
