/*
 * Looks up an enumeration value's name in its table.
 */
#include "world/const.h"

#include <iterator>

namespace game {

namespace {
template <class E>
const char* NameOf(E value) {
  const auto& names = engine::EnumNames<E>::names;
  // A negative value becomes a huge index, so it also yields "?".
  const auto i = static_cast<std::size_t>(value);
  return i < std::size(names) ? names[i] : "?";
}
}  // namespace

const char* InteractiveObjectTypeName(InteractiveObjectType type) { return NameOf(type); }

}  // namespace game
