/*
 * Reads the tracing flag and builds the trace line; TraceRaise doesn't test the flag, so callers
 * ask TracingOn first.
 */
#include "engine/traced_event.h"

#include "engine/runtime.h"

namespace engine {

bool TracingOn(const Runtime& runtime) { return runtime.tracing; }

void TraceRaise(Runtime& runtime, std::string_view name, std::string_view argument) {
  std::string line = "event: ";
  line.append(name);
  line += "(";
  line.append(argument);
  line += ")";
  runtime.Trace(line);
}

}  // namespace engine
