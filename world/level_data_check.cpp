/*
 * Tests a node against its kind's row and returns the first mismatch as text, so the order of
 * checks decides which message appears.
 */
#include "world/level_data_check.h"

#include "world/kind_rules.h"

namespace game {

std::string CheckSuccessors(const InteractiveObject& node) {
  const KindRule* rule = FindKindRule(node.interactiveType);
  if (!rule) return "interactiveType " + std::to_string(static_cast<int>(node.interactiveType)) + " is not a kind of node";
  // Every kind's preview and the cannon's aim read slot nextIndex.
  if (node.nextIndex < 0) return "nextIndex must not be negative, found " + std::to_string(node.nextIndex);
  const std::string kind = std::string("a ") + InteractiveObjectTypeName(node.interactiveType) + " node";
  const auto needed = static_cast<std::size_t>(rule->successors);
  const std::size_t found = node.nextObjects.size();
  // Must precede the loop, which indexes nextObjects unchecked. Surplus slots pass here: with 1
  // needed and 3 found, slots 1 and 2 may even be empty.
  if (found < needed) {
    return kind + " needs " + std::to_string(needed) + (needed == 1 ? " successor" : " successors") + ", found " +
           std::to_string(found);
  }
  for (std::size_t i = 0; i < needed; ++i) {
    if (!node.nextObjects[i]) return kind + "'s successor " + std::to_string(i) + " is empty";
  }
  if (rule->launch == LaunchRule::CANNON_AIM) {
    if (found != needed) return kind + " needs exactly " + std::to_string(needed) + " successors, found " + std::to_string(found);
    // The cast is sound because a negative nextIndex was refused above; with 3 successors, 2
    // passes and 3 is refused.
    if (node.nextIndex >= static_cast<int>(found)) {
      return kind + " aims at successor 0, 1 or 2, not " + std::to_string(node.nextIndex);
    }
  }
  return {};
}

}  // namespace game
