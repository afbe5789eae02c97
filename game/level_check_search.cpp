/*
 * Walks a jump graph from its start to learn whether the finish can be reached, in how few moves,
 * and which way there picks the most cans. Search takes states off a queue in order of depth, and
 * the arrival rule of each node's kind ends the way or lets it go on. Each new state keeps the
 * state and gesture that led to it, and these links are followed back from the best win to rebuild
 * its way.
 */
#include "game/level_check_search.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <map>
#include <utility>

#include "player/kind_rules.h"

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
  }
  return "?";
}

int CountCans(std::uint32_t cans) { return static_cast<int>(std::bitset<32>(cans).count()); }

namespace {

struct State {
  int node;
  std::uint32_t cans;
  bool operator<(const State& o) const { return node != o.node ? node < o.node : cans < o.cans; }
};

struct Visit {
  int depth = 0;
  // Node -1 marks the first state, where the walk back ends.
  State parent{-1, 0};
  Gesture gesture = Gesture::SwipeLeft;
};

}  // namespace

SearchResult Search(const Graph& graph) {
  SearchResult result;
  if (graph.nodes.empty()) return result;
  std::map<State, Visit> seen;
  std::deque<State> queue;
  const State first{graph.start, graph.cansAtStart};
  seen[first] = Visit{};
  queue.push_back(first);
  std::vector<bool> rested(graph.nodes.size(), false);
  bool haveBest = false;
  State best{};

  while (!queue.empty()) {
    const State s = queue.front();
    queue.pop_front();
    const Node& node = graph.nodes[static_cast<std::size_t>(s.node)];
    const int depth = seen[s].depth;
    const ArrivalRule arrival = KindRuleOf(node.kind).arrival;
    if (arrival == ArrivalRule::WIN) {
      result.winnable = true;
      // Joins the cans of different ways, so no single way need pick them all.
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
    rested[static_cast<std::size_t>(s.node)] = true;
    for (const Move& move : node.moves) {
      // Cans are only ever added: 0b001 with a flight touching 0b101 gives 0b101. A loop that adds
      // none returns to a seen state, so the search ends.
      const State next{move.to, s.cans | move.cans};
      if (seen.count(next)) continue;
      seen[next] = Visit{depth + 1, s, move.gesture};
      queue.push_back(next);
    }
  }

  for (std::size_t i = 0; i < rested.size(); ++i) {
    if (rested[i]) result.restingNodes.push_back(static_cast<int>(i));
  }
  if (!haveBest) return result;
  result.best.cans = best.cans;
  for (State s = best; s.node >= 0;) {
    const Visit& v = seen[s];
    result.best.nodes.push_back(s.node);
    // The first state has no parent and its gesture is just the default, so gestures come out one
    // fewer than nodes.
    if (v.parent.node >= 0) result.best.gestures.push_back(v.gesture);
    s = v.parent;
  }
  std::reverse(result.best.nodes.begin(), result.best.nodes.end());
  std::reverse(result.best.gestures.begin(), result.best.gestures.end());
  return result;
}

}  // namespace game::check
