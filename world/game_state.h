#pragma once
// The states of the game's state machine. The numbers are fixed: the ad
// controller reports them back through `AdsController::adFinishedDelegate`
// and the game manager branches on them.
#include <cstdint>
#include <string>

namespace game {

enum class GameState : std::int32_t {
  PAUSE_SCREEN = 0,
  GAMEPLAY = 1,
  PLAYER_IS_DEAD = 2,
  PLAYER_IS_WON = 3,
  // Never entered: what a rewarded video was shown for, and what its end
  // reports when it was watched to the end.
  CONTINUE_AD_REQUEST = 4,
  AD_SHOWS = 5,
  GAME_OVER_SCREEN = 6,
  WIN_SCREEN = 7,
  // Never entered.
  RESTART_FROM_CHECKPOINT = 8,
  TUTORIAL = 9,
};

}  // namespace game

// Lets data and log lines name the states.
namespace engine {

template <class E>
struct EnumNames;

template <>
struct EnumNames<game::GameState> {
  static constexpr const char* names[] = {
      "PAUSE_SCREEN", "GAMEPLAY",         "PLAYER_IS_DEAD", "PLAYER_IS_WON",           "CONTINUE_AD_REQUEST",
      "AD_SHOWS",     "GAME_OVER_SCREEN", "WIN_SCREEN",     "RESTART_FROM_CHECKPOINT", "TUTORIAL",
  };
};

}  // namespace engine

namespace game {

// "PLAYER_IS_DEAD" for log lines; the number for a value outside the table.
std::string GameStateName(GameState state);

}  // namespace game
