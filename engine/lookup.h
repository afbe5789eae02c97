#pragma once
// Lookups of what the game needs while it runs. A miss is a DataError naming
// the scene's file and the path, never a null pointer to follow:
//
//   engine::NeedChild<engine::Button>(hud, "Interactive Buttons/Pause")
//
// Children at fixed paths below a component's own object are better declared
// where the component is registered (TypeBuilder::Child): the loader then
// checks them when the file is loaded, before anything runs.
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/object.h"

namespace engine {

class Scene;

// The descendant of `from` at `path` ("Menu Buttons/Constant Menu/Mute").
GameObject& NeedChild(const GameObject& from, std::string_view path);
// The first active object of the scene with this name.
GameObject& NeedObject(const Scene& scene, std::string_view name);
// The DataError these lookups raise: "<scene file>: object '<path>': <what>".
[[noreturn]] void FailLookup(const GameObject* at, const Scene& scene, const std::string& what);
std::string ComponentName(const GameObject& object, const std::type_info& type);

// The first component of `object` that is a T.
template <class T>
T& NeedComponent(const GameObject& object) {
  if (T* t = object.GetComponent<T>()) return *t;
  FailLookup(&object, object.scene(), "needs a " + ComponentName(object, typeid(T)));
}

template <class T>
T& NeedChild(const GameObject& from, std::string_view path) {
  return NeedComponent<T>(NeedChild(from, path));
}

template <class T>
T& NeedObject(const Scene& scene, std::string_view name) {
  return NeedComponent<T>(NeedObject(scene, name));
}

}  // namespace engine
