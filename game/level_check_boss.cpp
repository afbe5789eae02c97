#include "game/level_check_boss.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "game/level_check.h"
#include "player/kind_rules.h"

namespace game::check {

namespace {

// How far ahead a gesture is tried: about one attack cycle of a boss, and
// time for the round of the weapons after it to land a hit.
constexpr double kLookAhead = 6;
// How far ahead the fish must stay unhurt: from a boss's warning to the end
// of its attack.
constexpr double kSafeAhead = 2.5;
// A wait on a jumper, when waiting is best.
constexpr double kWait = 0.4;

// The first gesture of a shortest way from `node` to `to` over the level's
// first layout, past no node that kills; nothing when there is none.
std::optional<Gesture> StepTowards(const Graph& graph, int node, int to) {
  const Layout& layout = graph.layouts.front();
  std::vector<int> firstStep(graph.nodes.size(), -1);
  std::vector<int> queue{node};
  std::vector<bool> seen(graph.nodes.size(), false);
  seen[static_cast<std::size_t>(node)] = true;
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const int at = queue[q];
    for (std::size_t m = 0; m < layout.moves[static_cast<std::size_t>(at)].size(); ++m) {
      const Move& move = layout.moves[static_cast<std::size_t>(at)][m];
      if (IsStay(move.gesture) || seen[static_cast<std::size_t>(move.to)]) continue;
      if (KindRuleOf(graph.nodes[static_cast<std::size_t>(move.to)].kind).arrival == ArrivalRule::DIE) continue;
      seen[static_cast<std::size_t>(move.to)] = true;
      firstStep[static_cast<std::size_t>(move.to)] = at == node ? static_cast<int>(m) : firstStep[static_cast<std::size_t>(at)];
      queue.push_back(move.to);
    }
  }
  const int way = firstStep[static_cast<std::size_t>(to)];
  if (way < 0) return std::nullopt;
  return layout.moves[static_cast<std::size_t>(node)][static_cast<std::size_t>(way)].gesture;
}

std::string NameOf(const Graph& graph, int node) {
  return node >= 0 ? graph.nodes[static_cast<std::size_t>(node)].name : std::string("an unknown node");
}

// Going round the weapon jumpers: a tap on each on arrival, then on to the
// next one in the list.
Planner GoRound(const Graph& graph, std::vector<int> weapons) {
  auto last = std::make_shared<int>(-1);
  auto tapped = std::make_shared<bool>(false);
  return [&graph, weapons, last, tapped](int node, std::string& problem) -> std::optional<Gesture> {
    if (node < 0 || weapons.empty()) {
      problem = node < 0 ? "the fish rests on an unknown node" : "the boss level has no jumper that fights the boss";
      return std::nullopt;
    }
    if (node != *last) *tapped = false;
    *last = node;
    std::size_t here = weapons.size();
    for (std::size_t w = 0; w < weapons.size(); ++w) {
      if (weapons[w] == node) here = w;
    }
    if (here < weapons.size() && (!*tapped || weapons.size() == 1)) {
      *tapped = true;
      return Gesture::Tap;
    }
    const int next = weapons[here < weapons.size() ? (here + 1) % weapons.size() : 0];
    const std::optional<Gesture> step = StepTowards(graph, node, next);
    if (!step) problem = "no way from " + NameOf(graph, node) + " to " + NameOf(graph, next);
    return step;
  };
}

// Makes `first` at the first rest, then plays as `then` does.
Planner FirstThen(std::optional<Gesture> first, Planner then) {
  auto asked = std::make_shared<bool>(false);
  return [first, then, asked](int node, std::string& problem) -> std::optional<Gesture> {
    if (!*asked) {
      *asked = true;
      return first;
    }
    return then(node, problem);
  };
}

// Stays where it rests.
Planner Stay() {
  return [](int, std::string&) -> std::optional<Gesture> { return std::nullopt; };
}

// Higher is better: alive, then lifes kept, then the boss's lifes taken,
// then a sooner win.
double Score(const Recording& r) {
  if (r.died) return -1e6;
  double score = r.lifes * 1000.0 - r.bossLifes * 10.0;
  if (r.won) score += 1e6 - r.seconds;
  return score;
}

}  // namespace

std::vector<int> WeaponNodes(const Graph& graph, const SearchResult& found) {
  std::vector<int> weapons;
  for (const auto& [node, layout] : found.restingNodes) {
    if (layout == 0 && graph.nodes[static_cast<std::size_t>(node)].gadget) weapons.push_back(node);
  }
  return weapons;
}

std::vector<Camping> PlayCamping(const Options& options, int index, const Graph& graph, const std::vector<int>& weapons) {
  std::vector<Camping> out;
  for (const int weapon : weapons) {
    const Planner camp = [&graph, weapon](int node, std::string& problem) -> std::optional<Gesture> {
      if (node == weapon) return Gesture::Tap;
      const std::optional<Gesture> step = StepTowards(graph, node, weapon);
      if (!step) problem = "no way to " + NameOf(graph, weapon);
      return step;
    };
    const Recording r = Record(options, index, graph, camp);
    out.push_back({weapon, r.won, r.seconds});
  }
  return out;
}

Recording PlayToWin(const Options& options, int index, const Graph& graph, const std::vector<int>& weapons) {
  const std::optional<Gesture> choices[] = {Gesture::Tap, std::nullopt, Gesture::SwipeLeft, Gesture::SwipeRight};
  std::string played;     // the script so far
  double notBefore = 0;   // the fish waits on its jumper until then
  int restingOn = -1;
  // Ends a play at the first rest, noting the node.
  const Planner stop = [&restingOn](int node, std::string& problem) -> std::optional<Gesture> {
    restingOn = node;
    problem = kStopPlaying;
    return std::nullopt;
  };
  Recording rest = Record(options, index, graph, stop, Play{played, notBefore, 0});
  while (rest.stopped) {
    // Each gesture tried ahead from this rest; the best is made.
    // First that the fish keeps its lifes for a while after the gesture,
    // staying where it lands; then what the gesture leads to.
    std::optional<Gesture> best;
    double bestScore = -1e18;
    for (const std::optional<Gesture>& choice : choices) {
      if (choice == Gesture::Tap && !graph.nodes[static_cast<std::size_t>(restingOn)].gadget) continue;
      const Recording safe = Record(options, index, graph, FirstThen(choice, Stay()),
                                    Play{played, notBefore, rest.seconds + kSafeAhead});
      if (!safe.problem.empty() && !safe.died) continue;
      const Recording tried = Record(options, index, graph, FirstThen(choice, GoRound(graph, weapons)),
                                     Play{played, notBefore, rest.seconds + kLookAhead});
      if (!tried.problem.empty() && !tried.died) continue;
      const double score = Score(safe) * 1000 + Score(tried);
      if (std::getenv("LC_DEBUG")) std::fprintf(stderr, "t=%.2f on %s try %s: safe %d/%d, then lifes %d boss %d -> %.0f\n", rest.seconds, NameOf(graph, restingOn).c_str(), choice ? GestureName(*choice) : "wait", safe.lifes, safe.died, tried.lifes, tried.bossLifes, score);
      if (score > bestScore) {
        bestScore = score;
        best = choice;
      }
    }
    if (best) {
      rest = Record(options, index, graph, FirstThen(best, stop), Play{played, notBefore, 0});
      played = rest.script;
      notBefore = 0;
    } else {
      notBefore = rest.seconds + kWait;
      rest = Record(options, index, graph, stop, Play{played, notBefore, 0});
    }
  }
  return rest;
}

}  // namespace game::check
