#pragma once
// The level checker's search: a level's jump graph as the fish can travel it,
// searched breadth first for the ways from the start to the finish.
//
// What the graph holds was learnt from the real game (level_check_graph.h):
// which node each gesture leads to, which worm cans and hazards each flight
// touches, which gestures set off an explosive or slide a zone without
// launching the fish, what a landing sets off, and which nodes (bomb jumpers)
// kill on a second landing. A state of the search is the node the fish rests
// on, the cans picked, the explosives gone off, the bomb jumpers used and the
// zones' layout, so a way may go round a loop for a can, fire first and fly
// after, or slide a zone and come back.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "world/const.h"

namespace game::check {

// What the player does on a node: a swipe that launches from a jumper, an aim
// (by swipes and taps) and the hold that fires a cannon, or a tap or a hold
// that works a jumper's gadget while the fish stays.
enum class Gesture { SwipeLeft, SwipeRight, FireLeft, FireUp, FireRight, Tap, Hold };

const char* GestureName(Gesture gesture);

struct Move {
  Gesture gesture = Gesture::SwipeLeft;
  int to = -1;                 // index into Graph::nodes; the node itself for a tap or a hold
  std::uint32_t cans = 0;      // cans the flight touches, one bit per can
  std::uint32_t touches = 0;   // explosives the flight touches: a live one kills
  bool hurts = false;          // the flight touches a killer
  std::uint32_t explodes = 0;  // explosives the gesture sets off
  std::uint32_t flips = 0;     // zone switches the gesture works (bits of the layout)
  std::uint32_t dangers = 0;   // hazards the flight touches, live or not (bits into Layout::dangers)
  engine::Vec3 from{0, 0, 0};  // where the fish sits for it (a cannon's seat turns with the aim)
  // When something moves (a moving support), a launch's flight depends on
  // its moment: the longest time, seconds, in which it keeps this outcome
  // (the cans, hazards and killers it touches). 0: the same at any moment.
  double window = 0;
};

struct Node {
  std::string name;  // the object's path inside the level
  InteractiveObjectType kind = InteractiveObjectType::JUMPER_SIMPLE;
  std::uint32_t explodesOnArrival = 0;  // explosives a landing sets off (explode buttons)
  int fuse = -1;                        // bit of a node that kills on a second landing (bomb jumpers)
  double fuseSeconds = 0;               // the time a landing leaves the fish to go on; 0: no limit
  bool gadget = false;                  // its reaction does more than a plain jumper's (a harpoon, a tesla switch)
};

// Something small the player must see: a worm can, a mine, a house, a killer.
struct Can {
  std::string name;  // path inside the level
  engine::Vec3 position{0, 0, 0};
  float radius = 0;
};

// The level with its zones slid one way: bit i of a layout index is set when
// switch i has been worked an odd number of times since the start.
struct Layout {
  std::vector<engine::Vec3> position;  // per node, of its object
  std::vector<engine::Vec3> landing;   // per node
  std::vector<std::vector<Move>> moves;  // per node
  std::vector<Can> dangers;  // the explosives, then the killers, where they stand in this layout
};

struct Graph {
  std::vector<Node> nodes;
  int start = 0;
  std::vector<Can> cans;             // bit i of a can mask is cans[i]
  std::vector<std::string> explosives;  // bit i of an explosive mask
  std::vector<Layout> layouts;       // 1 << switches of them
  std::uint32_t cansAtStart = 0;     // touched by the fish standing on the start
  std::vector<std::string> hazards;  // the kinds of hazard in the level: "mine", "cat house", "killer"
  bool boss = false;
  bool killersKill = true;           // one touch of a killer ends a normal level
};

// One way through the level: the nodes rested on, from the start to the
// finish, and the gesture made on each but the last.
struct Way {
  std::vector<int> nodes;
  std::vector<Gesture> gestures;
  std::vector<Move> moves;  // made, one a gesture
  std::uint32_t cans = 0;
  int Moves() const { return static_cast<int>(gestures.size()); }
};

struct SearchResult {
  bool winnable = false;
  int fewestMoves = -1;
  Way best;                          // the most cans, then the fewest moves
  std::uint32_t cansOnSomeWay = 0;   // every can that some way to the finish picks
  std::vector<std::pair<int, int>> restingNodes;  // (node, layout) the fish can stand on
};

SearchResult Search(const Graph& graph);

int CountCans(std::uint32_t cans);
bool IsStay(Gesture gesture);

}  // namespace game::check
