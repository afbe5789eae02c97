/*
 * Clears the fish's static state, fills the registry before a runtime is built on it, and starts
 * capturing the log.
 */
#include "fish_world.h"

#include "engine/registry.h"

namespace fish_testing {

FishWorld::FishWorld(std::string assetDir) {
  ResetFishStatics();
  game::RegisterGameComponents(registry);
  registry.Add<PhaseRecorder>("PhaseRecorder");
  runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{std::move(assetDir), "", 7}, registry);
  runtime->log().Capture(true);
}

}  // namespace fish_testing
