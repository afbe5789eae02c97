#pragma once
// The level checker's search: a level's jump graph as the fish can travel it
// (which node each gesture leads to, and which worm cans the arc touches),
// searched breadth first for the ways from the start to the finish.
//
// A state is the node the fish rests on and the cans picked so far, so a
// way that goes round a loop for a can is found as well as the shortest one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/const.h"

namespace game::check {

// What the player does on a node to leave it: a swipe on a jumper, or an aim
// (by swipes and taps) and the hold that fires a cannon.
enum class Gesture { SwipeLeft, SwipeRight, FireLeft, FireUp, FireRight };

const char* GestureName(Gesture gesture);

struct Move {
  Gesture gesture = Gesture::SwipeLeft;
  int to = -1;             // index into Graph::nodes
  std::uint32_t cans = 0;  // cans the flight touches, one bit per can
  engine::Vec3 from{0, 0, 0};  // the launch point (a cannon's seat turns with the aim)
};

struct Node {
  std::string name;  // the object's path inside the level
  InteractiveObjectType kind = InteractiveObjectType::JUMPER_SIMPLE;
  engine::Vec3 position{0, 0, 0};  // of the node's object
  engine::Vec3 landing{0, 0, 0};
  std::vector<Move> moves;
};

struct Can {
  std::string name;  // path inside the level
  engine::Vec3 position{0, 0, 0};
  float radius = 0;
};

struct Graph {
  std::vector<Node> nodes;
  int start = 0;
  std::vector<Can> cans;          // bit i of a can mask is cans[i]
  std::uint32_t cansAtStart = 0;  // touched by the fish standing on the start
};

// One way through the level: the nodes rested on, from the start to the
// finish, and the gesture made on each but the last.
struct Way {
  std::vector<int> nodes;
  std::vector<Gesture> gestures;
  std::uint32_t cans = 0;
  int Moves() const { return static_cast<int>(gestures.size()); }
};

struct SearchResult {
  bool winnable = false;
  int fewestMoves = -1;
  Way best;                          // the most cans, then the fewest moves
  std::uint32_t cansOnSomeWay = 0;   // every can that some way to the finish picks
  std::vector<int> restingNodes;     // nodes the fish can stand on, start included
};

SearchResult Search(const Graph& graph);

int CountCans(std::uint32_t cans);

}  // namespace game::check
