/*
 * Tells whether a node's successor list suits its kind and returns the first problem found as
 * text, or an empty string. CheckSuccessors first compares the list's length with what the kind
 * needs and only then has EmptySlot look for null entries.
 */
#include "level/level_data_check.h"

namespace game {

namespace {

// The slots are indexed without a range test, so count must not exceed the size of nextObjects;
// the callers test the size first.
std::string EmptySlot(const InteractiveObject& node, std::size_t count, const char* what) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!node.nextObjects[i]) return std::string(what) + "'s successor " + std::to_string(i) + " is empty";
  }
  return {};
}

// Zones are containers the fish never rests on; finish and death end the jump.
bool NeedsNoSuccessor(InteractiveObjectType type) {
  switch (type) {
    case InteractiveObjectType::FINISH:
    case InteractiveObjectType::DEATH:
    case InteractiveObjectType::MINE_ZONE:
    case InteractiveObjectType::HOUSE_WITH_CAT_ZONE:
    case InteractiveObjectType::ROTATABLE_ZONE:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string CheckSuccessors(const InteractiveObject& node) {
  const std::size_t found = node.nextObjects.size();
  const InteractiveObjectType type = node.interactiveType;
  if (IsJumperKind(type)) {
    if (found < 2) return "a jumper needs two successors (left and right), found " + std::to_string(found);
    // Only slots 0 and 1 are examined: a jumper with three successors passes even if the third is
    // null.
    return EmptySlot(node, 2, "a jumper");
  }
  if (type == InteractiveObjectType::CANNON) {
    if (found != 3) return "a cannon needs three successors (left, up, right), found " + std::to_string(found);
    // nextIndex selects one of the three slots, so a value such as 3 would point past the list.
    if (node.nextIndex < 0 || node.nextIndex > 2) {
      return "a cannon aims at successor 0, 1 or 2, not " + std::to_string(node.nextIndex);
    }
    return EmptySlot(node, 3, "a cannon");
  }
  if (NeedsNoSuccessor(type)) return {};
  const std::string kind = std::string("a ") + InteractiveObjectTypeName(type) + " node";
  if (found < 1) return kind + " needs a successor in slot 0, found none";
  return EmptySlot(node, 1, kind.c_str());
}

}  // namespace game
