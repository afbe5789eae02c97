/*
 * Checks boss data while it loads and reports the first problem through the build context, naming
 * the field and, for an empty list entry, its index. The template check only answers yes or no;
 * its caller reports the failure.
 */
#include "bosses/boss_data_check.h"

#include "engine/loader.h"
#include "engine/registry.h"

namespace game {

void RequireSlots(const std::vector<engine::GameObject*>& slots, const char* field, std::size_t least,
                  engine::BuildContext& ctx) {
  if (slots.size() < least) {
    ctx.Fail(std::string("'") + field + "' needs at least " + std::to_string(least) + " entries, found " +
             std::to_string(slots.size()));
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) ctx.Fail(std::string("'") + field + "[" + std::to_string(i) + "]' is empty");
  }
}

void RequireTargets(const std::vector<engine::GameObject*>& targets, std::size_t slotCount, const char* slotField,
                    engine::BuildContext& ctx) {
  if (targets.size() < slotCount) {
    ctx.Fail("'targets' needs an aim point for each of the " + std::to_string(slotCount) + " '" + slotField +
             "', found " + std::to_string(targets.size()));
  }
  // Indexing is in range only because the size check above has already stopped a shorter list.
  // Entries past slotCount may be empty.
  for (std::size_t i = 0; i < slotCount; ++i) {
    if (!targets[i]) ctx.Fail("'targets[" + std::to_string(i) + "]' is empty");
  }
}

bool TemplateRootHas(const engine::Template& source, const std::string& typeName) {
  if (source.roots.empty()) return false;
  for (const engine::ComponentDesc& c : source.roots.front().components) {
    // Compares registered names exactly, on the first root only; components on its children do not
    // count.
    if (c.type && c.type->name == typeName) return true;
  }
  return false;
}

}  // namespace game
