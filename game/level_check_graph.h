#pragma once
// Reads the jump graph of a live level copy for the level checker: every
// node with the moves its kind allows, and the worm cans each flight touches,
// found by sampling the fish's own flight law (its FlyComponent) from the
// launch point to the landing point.
#include <functional>
#include <string>

#include "game/level_check_search.h"

namespace engine {
class GameObject;
}

namespace game {
class Player;
}

namespace game::check {

// Moves the fish, redraws its preview and turns the cannons, running frames
// with `step`: use a game of its own.
Graph ReadGraph(engine::GameObject& level, Player& fish, const std::function<void()>& step);

// The object's path below the level's root object.
std::string PathIn(const engine::GameObject& level, const engine::GameObject& object);

}  // namespace game::check
