#pragma once
// Learns a level's jump graph from the real game, for the level checker. In
// fresh games of the level it
//   - reads every node, worm can, explosive (mine, house with the cat) and
//     killer of the live copy;
//   - works each gadget jumper once with a tap and once with a hold, and
//     lands on each node whose landing does something, to see what changes:
//     explosives that go off, successors that are rewired (a zone's switch),
//     a second landing that kills (a bomb jumper that has gone off);
//   - for every layout of the zones' switches, aims each cannon at each
//     target to find where the fish sits, and samples the fish's own flight
//     (its FlyComponent's preview) from there to each target, noting the
//     cans, explosives and killers the fish's body touches.
#include "checker/level_check_search.h"

namespace engine {
class GameObject;
}

namespace game::check {

struct Options;

// Throws engine::DataError when the level does not load.
Graph ReadGraph(const Options& options, int index);

class LevelRun;

// Whether a launch along the fish's track `track` (0: the left swipe or the
// cannon's shot, 1: the right swipe), made now, flies as `move` does in the
// live game: from where the fish is now, with the flight the game worked out
// at its landing, touching the same live hazards and killers and picking
// the move's cans.
bool FliesAsNow(LevelRun& run, int track, const Move& move);

// The object's path below the level's root object.
std::string PathIn(const engine::GameObject& level, const engine::GameObject& object);

}  // namespace game::check
