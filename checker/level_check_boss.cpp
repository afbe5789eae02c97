#include "checker/level_check_boss.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "checker/level_check.h"
#include "world/kind_rules.h"

namespace game::check {

namespace {

// How far ahead a gesture is tried: about one attack cycle of a boss, and
// time for the round of the weapons after it to land a hit.
constexpr double kLookAhead = 6;
// How far ahead the fish must stay unhurt: from a boss's warning to the end
// of its attack.
constexpr double kSafeAhead = 2.5;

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
  return [&graph, weapons, last, tapped](LevelRun&, int node, double, std::string& problem) -> std::optional<Gesture> {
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
    const Planner camp = [&graph, weapon](LevelRun&, int node, double, std::string& problem) -> std::optional<Gesture> {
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

namespace {

// What a try ahead tells its parent.
struct Outcome {
  std::int32_t lifes = 0;
  std::int32_t bossLifes = 0;
  std::int32_t died = 1;  // a try that told nothing counts as lost
  std::int32_t won = 0;
  double seconds = 0;
};

double ScoreOf(const Outcome& o) {
  Recording r;
  r.lifes = o.lifes;
  r.bossLifes = o.bossLifes;
  r.died = o.died != 0;
  r.won = o.won != 0;
  r.seconds = o.seconds;
  return Score(r);
}

Outcome OutcomeOf(const Recording& r) { return {r.lifes, r.bossLifes, r.died ? 1 : 0, r.won ? 1 : 0, r.seconds}; }

// How a copy of the game plays on after the gesture it tries.
enum class Then {
  Stay,     // stays where it lands
  Dodge,    // at its next rest makes the best of staying or hopping, then stays
  GoRound,  // goes round the weapons
};

struct Try {
  std::optional<Gesture> choice;
  Then then = Then::Stay;
};

}  // namespace

Recording PlayToWin(const Options& options, int index, const Graph& graph, const std::vector<int>& weapons) {
  const auto choicesOn = [&graph](int node) {
    std::vector<std::optional<Gesture>> out;
    if (node >= 0 && graph.nodes[static_cast<std::size_t>(node)].gadget) out.emplace_back(Gesture::Tap);
    out.emplace_back(std::nullopt);
    out.emplace_back(Gesture::SwipeLeft);
    out.emplace_back(Gesture::SwipeRight);
    return out;
  };
  // In a copy trying a gesture ahead: the pipe to the original, when to
  // stop, and how it plays on.
  int reportTo = -1;
  double stopAt = 1e30;
  Try trying;
  Planner round;  // a copy's, going round

  // Plays each try in a copy of this process, from this moment on, and
  // returns what each came to (in the order given).
  const auto fork = [&](double now, const std::vector<Try>& tries, double ahead,
                        std::vector<Outcome>& outcomes, std::optional<Gesture>& childMove) -> bool {
    std::vector<std::pair<pid_t, int>> started;
    std::fflush(nullptr);
    for (const Try& t : tries) {
      int fds[2];
      if (::pipe(fds) != 0) {
        started.emplace_back(-1, -1);
        continue;
      }
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[0]);
        for (const auto& [p, fd] : started) {
          if (fd >= 0) ::close(fd);
        }
        reportTo = fds[1];
        stopAt = now + ahead;
        trying = t;
        childMove = t.choice;
        return true;  // this is the copy: it makes the gesture
      }
      ::close(fds[1]);
      if (pid < 0) ::close(fds[0]);
      started.emplace_back(pid, pid < 0 ? -1 : fds[0]);
    }
    outcomes.assign(tries.size(), Outcome{});
    for (std::size_t i = 0; i < started.size(); ++i) {
      const auto [pid, fd] = started[i];
      if (fd < 0) continue;
      Outcome o;
      if (::read(fd, &o, sizeof o) == static_cast<ssize_t>(sizeof o)) outcomes[i] = o;
      ::close(fd);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
    return false;
  };
  const auto best = [](const std::vector<Outcome>& outcomes) {
    std::size_t at = 0;
    for (std::size_t i = 1; i < outcomes.size(); ++i) {
      if (ScoreOf(outcomes[i]) > ScoreOf(outcomes[at])) at = i;
    }
    return at;
  };

  const Planner decide = [&](LevelRun& run, int node, double now, std::string& problem) -> std::optional<Gesture> {
    if (reportTo >= 0) {
      // A copy, resting again after its gesture.
      if (trying.then == Then::Stay) return std::nullopt;
      if (trying.then == Then::GoRound) {
        if (!round) round = GoRound(graph, weapons);
        return round(run, node, now, problem);
      }
      // Dodging: once, the best of staying or hopping here, each then staying.
      std::vector<Try> tries;
      for (const auto& c : choicesOn(node)) tries.push_back({c, Then::Stay});
      std::vector<Outcome> outcomes;
      std::optional<Gesture> move;
      if (fork(now, tries, stopAt - now, outcomes, move)) return move;
      const Outcome o = outcomes.empty() ? Outcome{} : outcomes[best(outcomes)];
      [[maybe_unused]] const ssize_t n = ::write(reportTo, &o, sizeof o);
      ::_exit(0);
    }
    // The original: each gesture tried twice ahead, for the fish's safety
    // (dodging after it) and for what going round after it leads to.
    const auto choices = choicesOn(node);
    std::vector<Try> dodges, rounds;
    for (const auto& c : choices) {
      dodges.push_back({c, Then::Dodge});
      rounds.push_back({c, Then::GoRound});
    }
    std::vector<Outcome> safe, ahead;
    std::optional<Gesture> move;
    if (fork(now, dodges, kSafeAhead, safe, move)) return move;
    if (fork(now, rounds, kLookAhead, ahead, move)) return move;
    std::size_t chosen = 0;
    double bestScore = -1e30;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const double score = ScoreOf(safe[i]) * 1000 + ScoreOf(ahead[i]);
      if (score > bestScore) {
        bestScore = score;
        chosen = i;
      }
    }
    return choices[chosen];
  };
  Play play;
  play.stop = [&stopAt](double now) { return now >= stopAt; };
  const Recording r = Record(options, index, graph, decide, play);
  if (reportTo >= 0) {
    // A copy's play is over: tell the original and go.
    const Outcome o = OutcomeOf(r);
    [[maybe_unused]] const ssize_t n = ::write(reportTo, &o, sizeof o);
    ::_exit(0);
  }
  return r;
}

}  // namespace game::check
