// The "objects" section of the state dump: every component dumps itself into
// its object's entry, so a kind with something to show needs no case here.
#include <map>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/state_dump.h"

namespace game {

void DumpObjectStates(engine::Runtime& runtime, nlohmann::json& out) {
  nlohmann::json objects = nlohmann::json::object();
  std::map<std::string, int> seen;
  runtime.scene().ForEachObject([&](engine::GameObject& o) {
    nlohmann::json entry = nlohmann::json::object();
    for (const auto& component : o.Components()) component->DumpState(entry);
    std::string key = o.Path();
    // Counted whether or not the object tells anything, so that a key stays
    // with its object however the others change.
    const int n = ++seen[key];
    if (n > 1) key += "#" + std::to_string(n);
    if (!entry.empty()) objects[key] = std::move(entry);
  });
  out["objects"] = std::move(objects);
}

}  // namespace game
