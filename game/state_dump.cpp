/*
 * Builds the state dump as one JSON object: scene and clock values first, then each subsystem
 * writes into the same `out`, and the stored preferences come last. The sections share the top
 * level, so their keys must differ.
 */
#include "game/state_dump.h"

#include "bosses/state_dump.h"
#include "game/ui_state_dump.h"
#include "level/state_dump.h"
#include "player/state_dump.h"

namespace game {

nlohmann::json DumpState(engine::Runtime& runtime) {
  nlohmann::json out = nlohmann::json::object();
  out["scene"] = runtime.scene().Name();
  out["frame"] = runtime.clock().FrameCount();
  out["time"] = runtime.clock().Now();
  out["timeScale"] = runtime.clock().TimeScale();
  DumpGameFlowState(runtime, out);
  DumpUiState(runtime, out);
  DumpPlayerState(runtime, out);
  DumpBossState(runtime, out);
  DumpLevelState(runtime, out);
  DumpObjectStates(runtime, out);
  // Starts as an object so that an empty store dumps as {} and not as null.
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& [key, value] : runtime.prefs().Values()) prefs[key] = value;
  out["prefs"] = prefs;
  return out;
}

}  // namespace game
