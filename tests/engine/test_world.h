#pragma once
// A runtime with the engine's and the game's components registered, nothing
// saved, and a frame step of 1/60 s.
#include <memory>

#include "engine/runtime.h"
#include "game/registry.h"

namespace testing_support {

struct World {
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;

  explicit World(std::string assetDir = LEAPFIN_ASSET_DIR, std::string dataDir = {}) {
    game::RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{assetDir, dataDir, 1}, registry);
    runtime->log().Capture(true);
  }
  engine::Scene& scene() { return runtime->scene(); }
  void Step(int frames = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) runtime->Step(dt);
  }
};

}  // namespace testing_support
