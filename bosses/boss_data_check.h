#pragma once
// Load-time checks of what the bosses need from their data (named children are
// declared with TypeBuilder::Child where they are registered): set references,
// components on the boss's own object, enough aim points for
// the projectile slots, templates that carry the projectile's component. Each
// failure names the field and stops the load.
#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/build_context.h"
#include "engine/object.h"

namespace engine {
class Template;
}

namespace game {

inline void RequireSet(const void* value, const char* field, engine::BuildContext& ctx) {
  if (!value) ctx.Fail(std::string("'") + field + "' must be set");
}

// A reference the level fills in (a tesla post of the level): a template
// checked on its own, as the root of its own file, may leave it empty; every
// copy placed in a level must have it.
inline void RequireSetInLevel(const void* value, const engine::GameObject& object, const char* field,
                              engine::BuildContext& ctx) {
  if (!value && ctx.DryRun() && !object.Parent()) return;
  RequireSet(value, field, ctx);
}

template <class T>
void RequireOwn(const engine::GameObject& object, const char* why, engine::BuildContext& ctx) {
  if (!object.GetComponent<T>()) ctx.Fail("needs a " + ctx.TypeName(typeid(T)) + " on its own object (" + why + ")");
}

// At least `least` slots, none of them empty.
void RequireSlots(const std::vector<engine::GameObject*>& slots, const char* field, std::size_t least,
                  engine::BuildContext& ctx);
// One aim point for each of `slotCount` slots, none of them empty.
void RequireTargets(const std::vector<engine::GameObject*>& targets, std::size_t slotCount, const char* slotField,
                    engine::BuildContext& ctx);
// The template's root carries a component registered as T.
template <class T>
void RequireTemplateWith(const engine::Template* source, const char* field, engine::BuildContext& ctx);
bool TemplateRootHas(const engine::Template& source, const std::string& typeName);

template <class T>
void RequireTemplateWith(const engine::Template* source, const char* field, engine::BuildContext& ctx) {
  RequireSet(source, field, ctx);
  const std::string type = ctx.TypeName(typeid(T));
  if (!TemplateRootHas(*source, type)) ctx.Fail(std::string("'") + field + "' must be a template with a " + type);
}

}  // namespace game
