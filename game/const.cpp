/*
 * Looks up the names of enum values in engine::EnumNames and tells the jumper types from the rest.
 */
#include "game/const.h"

#include <iterator>

namespace game {

namespace {
template <class E>
const char* NameOf(E value) {
  const auto& names = engine::EnumNames<E>::names;
  const auto i = static_cast<std::size_t>(value);
  // As an unsigned index a negative value becomes huge, so one test covers both ends: with three
  // names, 2 gives the last, 3 and -1 give "?".
  return i < std::size(names) ? names[i] : "?";
}
}  // namespace

const char* PhaseName(Phase phase) { return NameOf(phase); }
const char* InteractiveObjectTypeName(InteractiveObjectType type) { return NameOf(type); }

bool IsJumperKind(InteractiveObjectType type) {
  switch (type) {
    case InteractiveObjectType::JUMPER_SIMPLE:
    case InteractiveObjectType::JUMPER_BOMB:
    case InteractiveObjectType::JUMPER_EXPLODE_BUTTON:
    case InteractiveObjectType::JUMPER_BAZUKA:
    case InteractiveObjectType::JUMPER_IN_ZONE:
    case InteractiveObjectType::JUMPER_TESLA:
    case InteractiveObjectType::JUMPER_BOMB_EXPLODED:
      return true;
    default:
      return false;
  }
}

}  // namespace game
