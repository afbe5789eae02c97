/*
 * Gives a state's name for logs.
 */
#include "world/game_state.h"

#include <iterator>

namespace game {

std::string GameStateName(GameState state) {
  const auto& names = engine::EnumNames<GameState>::names;
  const auto index = static_cast<std::int32_t>(state);
  // Compared as signed, so -1 yields "-1", and 10, past the table, yields "10".
  if (index >= 0 && index < static_cast<std::int32_t>(std::size(names))) return names[index];
  return std::to_string(index);
}

}  // namespace game
