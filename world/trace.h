#pragma once
// Lines for the runner's --trace: every static event the game raises and
// every change of the game state. They are written only while tracing is on.
#include <string>
#include <string_view>

#include "engine/runtime.h"

namespace game {

inline void TraceEvent(engine::Runtime& runtime, std::string_view event, std::string_view argument = {}) {
  if (!runtime.tracing) return;
  std::string line = "event: ";
  line.append(event);
  line += "(";
  line.append(argument);
  line += ")";
  runtime.Trace(line);
}

}  // namespace game
