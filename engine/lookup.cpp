/*
 * Turns a failed lookup into a DataError saying where it happened and what was needed, so callers
 * get references and need no null check.
 */
#include "engine/lookup.h"

#include <typeindex>

#include "engine/component_registry.h"
#include "engine/data_error.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

void FailLookup(const GameObject* at, const Scene& scene, const std::string& what) {
  // A scene without a file is identified by name instead, as in "scene 'Main'".
  const std::string file = scene.File().empty() ? "scene '" + scene.Name() + "'" : scene.File();
  throw DataError(file + ": " + (at ? "object '" + at->Path() + "': " : "") + what);
}

std::string ComponentName(const GameObject& object, const std::type_info& type) {
  return object.runtime().registry().NameOf(std::type_index(type));
}

GameObject& NeedChild(const GameObject& from, std::string_view path) {
  // Find returns its starting object for an empty path, so that case is made a miss here.
  GameObject* child = path.empty() ? nullptr : from.Find(path);
  if (!child) FailLookup(&from, from.scene(), "needs a child '" + std::string(path) + "'");
  return *child;
}

GameObject& NeedObject(const Scene& scene, std::string_view name) {
  GameObject* o = scene.FindObject(name);
  if (!o) FailLookup(nullptr, scene, "needs an active object named '" + std::string(name) + "'");
  return *o;
}

}  // namespace engine
