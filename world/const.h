#pragma once
// The game's shared vocabulary: tags, tints, preference keys, analytics names
// and the enumerations that travel between components. The numbers of every
// enumeration are fixed: they cross the static events and are compared as
// numbers, so members are never reordered.
#include <cstdint>

#include "engine/color.h"

namespace game {

struct Const {
  Const() = delete;

  // A press that lasts longer than the hold delay plus this is released on its own.
  static constexpr float TIME_FOR_CHARGE = 0.5f;

  static constexpr const char* OBSTACLE_TAG = "Obstacle";
  static constexpr const char* PLAYER_TAG = "Player";

  static constexpr engine::Color WORM_CAN_ACTIVE_COLOR{1, 1, 1, 1};
  static constexpr engine::Color WORM_CAN_INACTIVE_COLOR{0, 0, 0, 0.3f};
  static constexpr engine::Color CHARGED_COLOR{1, 0, 0, 1};
  static constexpr engine::Color UNCHARGED_COLOR{1, 1, 0, 0.3f};

  static constexpr const char* MAX_LEVEL_PREFS_KEY = "MAX_LEVEL";
  static constexpr const char* CURRENT_LEVEL_PREFS_KEY = "CURRENT_LEVEL_V2";
  static constexpr const char* WORMS_AMOUNT_KEY = "WORMS_AMOUNT";
  // Followed by a level's index from 0 ("LEVEL_CANS_4"): the most cans taken
  // in a win of that level. There only for levels won at least once.
  static constexpr const char* LEVEL_CANS_PREFS_KEY = "LEVEL_CANS_";

  static constexpr const char* LOAD_LEVEL_EVENT = "load_level";
  static constexpr const char* LEVEL_INDEX = "level_index";
  static constexpr const char* DEATHS_FOR_LEVEL = "deaths_for_level";
  static constexpr const char* DEATHS = "deaths";
};

// What the player did, handed to the object the fish stands on.
enum class Phase : std::int32_t {
  RELEASED = 0,  // never reported
  DOWN = 1,
  UP = 2,    // never reported
  MOVE = 3,  // never reported
  TAP = 4,
  SWIPE_LEFT = 5,
  SWIPE_RIGHT = 6,
  HOLD = 7,
  HOLD_UP = 8,
  LANDING = 9,
};

// The kind of a level node; also the cause carried by a death.
enum class InteractiveObjectType : std::int32_t {
  JUMPER_SIMPLE = 0,
  JUMPER_BOMB = 1,
  CANNON = 2,
  ROCKET = 3,
  BALOON = 4,
  TELEPORT = 5,
  JUMPER_EXPLODE_BUTTON = 6,
  FINISH = 7,
  DEATH = 8,
  JUMPER_BAZUKA = 9,
  MINE_ZONE = 10,
  HOUSE_WITH_CAT_ZONE = 11,
  JUMPER_HARPOON = 12,
  ROTATABLE_ZONE = 13,
  JUMPER_IN_ZONE = 14,
  JUMPER_TESLA = 15,
  JUMPER_BOMB_EXPLODED = 16,
};

// Orientation of a sliding zone; only LEFT_UP and RIGHT_UP are ever used.
enum class PathDirection : std::int32_t { LEFT_UP = 0, RIGHT_UP = 1, UP = 2, LEFT_DOWN = 3, RIGHT_DOWN = 4, LEFT = 5, RIGHT = 6 };

// Kept for the level-building tools; nothing at run time reads them.
enum class ObjectType : std::int32_t {
  AQUARIUM_START = 0,
  AQUARIUM_END = 1,
  STATIC_INTERACTIVE = 2,
  DYNAMIC_INTERACTIVE = 3,
  FLOOR = 4,
  BUILDING = 5,
};
enum class JumpDirection : std::int32_t { LEFT = 0, RIGHT = 1, STRAIGHT = 2 };
enum class Gesture : std::int32_t { SWIPE = 0, TAP = 1, HOLD = 2, NOTHING = 3 };
enum class NoninteractiveType : std::int32_t { BLUE_COLUMN = 0, TREE = 1 };

// The kind's name as data and log lines write it ("CANNON", "DEATH").
const char* InteractiveObjectTypeName(InteractiveObjectType type);

}  // namespace game

// Lets data name the members ("interactiveType": "CANNON").
namespace engine {
template <class E>
struct EnumNames;

template <>
struct EnumNames<game::Phase> {
  static constexpr const char* names[] = {"RELEASED", "DOWN",        "UP",   "MOVE",    "TAP",
                                          "SWIPE_LEFT", "SWIPE_RIGHT", "HOLD", "HOLD_UP", "LANDING"};
};
template <>
struct EnumNames<game::InteractiveObjectType> {
  static constexpr const char* names[] = {"JUMPER_SIMPLE",  "JUMPER_BOMB",       "CANNON",
                                          "ROCKET",         "BALOON",            "TELEPORT",
                                          "JUMPER_EXPLODE_BUTTON", "FINISH",     "DEATH",
                                          "JUMPER_BAZUKA",  "MINE_ZONE",         "HOUSE_WITH_CAT_ZONE",
                                          "JUMPER_HARPOON", "ROTATABLE_ZONE",    "JUMPER_IN_ZONE",
                                          "JUMPER_TESLA",   "JUMPER_BOMB_EXPLODED"};
};
template <>
struct EnumNames<game::PathDirection> {
  static constexpr const char* names[] = {"LEFT_UP", "RIGHT_UP", "UP", "LEFT_DOWN", "RIGHT_DOWN", "LEFT", "RIGHT"};
};
template <>
struct EnumNames<game::ObjectType> {
  static constexpr const char* names[] = {"AQUARIUM_START", "AQUARIUM_END", "STATIC_INTERACTIVE",
                                          "DYNAMIC_INTERACTIVE", "FLOOR", "BUILDING"};
};
template <>
struct EnumNames<game::JumpDirection> {
  static constexpr const char* names[] = {"LEFT", "RIGHT", "STRAIGHT"};
};
template <>
struct EnumNames<game::Gesture> {
  static constexpr const char* names[] = {"SWIPE", "TAP", "HOLD", "NOTHING"};
};
template <>
struct EnumNames<game::NoninteractiveType> {
  static constexpr const char* names[] = {"BLUE_COLUMN", "TREE"};
};
}  // namespace engine
