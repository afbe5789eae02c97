// The scene and template loader on arbitrary bytes: parsing, every field,
// reference and check of a copy built in a dry run. Anything but a DataError
// (a crash, a sanitizer report, another exception) is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/json_read.h"
#include "engine/loader.h"
#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "session/components.h"

namespace {

struct World {
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  World() {
    game::RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 1}, registry);
    runtime->log().ToNowhere();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json doc = engine::ParseJson(text, "fuzz.json");
    engine::AssetLibrary& assets = world.runtime->assets();
    const bool scene = doc.is_object() && doc.contains("scene");
    auto parsed = scene ? engine::ParseScene(doc, "scenes/Fuzz.json", assets, world.registry)
                        : engine::ParseTemplate(doc, "templates/fuzz.json", assets, world.registry);
    engine::Scene scratch(*world.runtime, "fuzz");
    engine::CheckTemplate(*parsed, scratch);
  } catch (const engine::DataError&) {
  }
  return 0;
}
