/*
 * Walks a level's jump graph breadth first from the start and gathers the ways that reach a
 * winning node. Each queued state is expanded through the moves of its current layout; deadly
 * moves are dropped, and each new state is stored with its parent and move. Those links let the
 * best way be read backwards once the queue is empty, then reversed. A graph without nodes or
 * layouts gives a result that is not winnable.
 */
#include "checker/level_check_search.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "world/kind_rules.h"

namespace game::check {

const char* GestureName(Gesture gesture) {
  switch (gesture) {
    case Gesture::SwipeLeft:
      return "swipe left";
    case Gesture::SwipeRight:
      return "swipe right";
    case Gesture::FireLeft:
      return "aim left, fire";
    case Gesture::FireUp:
      return "aim up, fire";
    case Gesture::FireRight:
      return "aim right, fire";
    case Gesture::Tap:
      return "tap";
    case Gesture::Hold:
      return "hold";
  }
  return "?";
}

int CountCans(std::uint32_t cans) { return static_cast<int>(std::bitset<32>(cans).count()); }

bool IsStay(Gesture gesture) { return gesture == Gesture::Tap || gesture == Gesture::Hold; }

namespace {

// Two states are equal only if all five fields match; leaving one out of the comparison would
// merge positions with different futures and lose ways.
struct State {
  int node = -1;
  std::uint32_t cans = 0;
  std::uint32_t exploded = 0;
  std::uint32_t fused = 0;
  int layout = 0;
  bool operator<(const State& o) const {
    return std::tie(node, cans, exploded, fused, layout) < std::tie(o.node, o.cans, o.exploded, o.fused, o.layout);
  }
};

// How a state was first reached. The start keeps the default parent, whose node of -1 ends the
// walk back.
struct Visit {
  int depth = 0;
  State parent;
  Move move;
};

}  // namespace

SearchResult Search(const Graph& graph) {
  SearchResult result;
  if (graph.nodes.empty() || graph.layouts.empty()) return result;
  std::map<State, Visit> seen;
  std::deque<State> queue;
  State first;
  first.node = graph.start;
  first.cans = graph.cansAtStart;
  seen[first] = Visit{};
  queue.push_back(first);
  std::set<std::pair<int, int>> rested;
  bool haveBest = false;
  State best;

  while (!queue.empty()) {
    const State s = queue.front();
    queue.pop_front();
    const Node& node = graph.nodes[static_cast<std::size_t>(s.node)];
    const int depth = seen[s].depth;
    const ArrivalRule arrival = KindRuleOf(node.kind).arrival;
    if (arrival == ArrivalRule::WIN) {
      result.winnable = true;
      result.cansOnSomeWay |= s.cans;
      if (result.fewestMoves < 0) result.fewestMoves = depth;
      // Breadth first: the first state with the most cans is the shortest one.
      if (!haveBest || CountCans(s.cans) > CountCans(best.cans)) {
        best = s;
        haveBest = true;
      }
      continue;
    }
    if (arrival == ArrivalRule::DIE) continue;
    rested.insert({s.node, s.layout});
    const Layout& layout = graph.layouts[static_cast<std::size_t>(s.layout)];
    for (const Move& move : layout.moves[static_cast<std::size_t>(s.node)]) {
      // Tested against what had exploded before this move: touches 0b10 with exploded 0b01 leaves
      // 0b10, so the move is dropped even if its own gesture sets that one off.
      if (move.touches & ~s.exploded) continue;      // a live mine or cat on the way
      if (move.hurts && graph.killersKill) continue;  // a killer on the way
      State next = s;
      next.node = move.to;
      next.cans |= move.cans;
      next.exploded |= move.explodes;
      // Exclusive or, so working a switch twice restores the layout: 0 becomes 1, then 0 again.
      next.layout ^= static_cast<int>(move.flips);
      // A tap or a hold is no landing, so it neither uses up a fuse nor sets off the arrival
      // explosives.
      if (!IsStay(move.gesture)) {
        const Node& to = graph.nodes[static_cast<std::size_t>(move.to)];
        if (to.fuse >= 0) {
          if (s.fused & (1u << to.fuse)) continue;  // the bomb has gone off under it
          next.fused |= 1u << to.fuse;
        }
        next.exploded |= to.explodesOnArrival;
      }
      // States are marked when queued, so the link from the shortest way is not overwritten by a
      // later one.
      if (seen.count(next)) continue;
      seen[next] = Visit{depth + 1, s, move};
      queue.push_back(next);
    }
  }

  result.restingNodes.assign(rested.begin(), rested.end());
  if (!haveBest) return result;
  result.best.cans = best.cans;
  for (State s = best; s.node >= 0;) {
    const Visit& v = seen[s];
    result.best.nodes.push_back(s.node);
    if (v.parent.node >= 0) {
      result.best.gestures.push_back(v.move.gesture);
      result.best.moves.push_back(v.move);
    }
    s = v.parent;
  }
  std::reverse(result.best.nodes.begin(), result.best.nodes.end());
  std::reverse(result.best.gestures.begin(), result.best.gestures.end());
  std::reverse(result.best.moves.begin(), result.best.moves.end());
  return result;
}

}  // namespace game::check
