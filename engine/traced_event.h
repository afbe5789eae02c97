#pragma once
// A named event that writes itself to the runtime's trace (--trace) when it
// is raised with the runtime: "event: <name>(<argument>)", before any handler
// runs, and only while tracing is on. The name is the one trace logs and
// tests compare ("Player.hurtDelegate"); the argument is what the event's
// describer makes of the raised values, or nothing.
//
// Raising without a runtime is the plain Event's raise, untraced: tests use
// it to stand in for the game.
#include <string>
#include <string_view>

#include "engine/event.h"

namespace engine {

class Runtime;

// Out of line, so that this header needs no runtime.
bool TracingOn(const Runtime& runtime);
void TraceRaise(Runtime& runtime, std::string_view name, std::string_view argument);

template <class... Args>
class TracedEvent : public Event<Args...> {
 public:
  // The text of the raised values in the trace line.
  using Describer = std::string (*)(Args...);

  explicit TracedEvent(const char* name, Describer describe = nullptr) : name_(name), describe_(describe) {}

  const char* Name() const { return name_; }

  using Event<Args...>::Raise;
  void Raise(Runtime& runtime, Args... args) {
    if (TracingOn(runtime)) TraceRaise(runtime, name_, describe_ ? describe_(args...) : std::string());
    Event<Args...>::Raise(args...);
  }

 private:
  const char* name_;
  Describer describe_;
};

}  // namespace engine
