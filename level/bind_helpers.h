#pragma once
// What the level objects' Binds share: the jumpers' animator field and the
// load checks of references and of components on the object itself.
#include <string>

#include "engine/build_context.h"
#include "engine/object.h"
#include "engine/registry.h"

namespace game {

// A reference the object cannot work without. In a dry run (a template
// checked on its own) references are not resolved yet and are not judged.
inline void NeedReference(const void* value, const char* field, engine::BuildContext& ctx) {
  if (!ctx.DryRun() && !value) ctx.Fail(std::string("'") + field + "' must name an object");
}

// A component the object looks up on itself (or on a named child) when it starts.
template <class C>
void NeedOwn(const engine::GameObject& object, const char* what, engine::BuildContext& ctx) {
  if (!object.GetComponent<C>()) ctx.Fail(std::string("needs ") + what + " on its own object");
}

template <class T>
engine::TypeBuilder<T> AddJumperFields(engine::TypeBuilder<T> type) {
  return type.Field("animator", &T::animator);
}

}  // namespace game
