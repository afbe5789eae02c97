#pragma once
// The level checker's player: plays a level in a fresh headless game with
// the gestures a planner chooses, waiting for each landing as a player would,
// and writes the touches down as an input script; and plays such a script
// back exactly as `--input` does.
#include <functional>
#include <optional>
#include <string>

#include "checker/level_check_search.h"

namespace game::check {

struct Options;
class LevelRun;

// Decides what to do each time the fish comes to rest on `node` (or, after
// nothing was chosen, half a second later), at game time `now`: a gesture,
// or nothing. Sets `problem` when the fish is not where it should be, or to
// kStopPlaying to end the play there.
using Planner = std::function<std::optional<Gesture>(LevelRun& run, int node, double now, std::string& problem)>;
inline constexpr const char* kStopPlaying = "stop playing";

struct Recording {
  std::string script;    // the touches made, after the prefix's
  double seconds = 0;    // when the play ended
  bool won = false;      // the win panel came
  bool died = false;
  bool stopped = false;  // the planner ended it, or the time did
  int lifes = 0;         // the fish's at the end
  int bossLifes = 0;     // the boss's at the end, on a boss level
  std::string problem;
};

struct Play {
  // An input script played first, up to the end of its last line; the
  // planner takes over after it.
  std::string prefix;
  // The planner is not asked before this, seconds of game time: the fish
  // waits where it rests.
  double notBefore = 0;
  // The play ends here, seconds of game time; 0: at the level's limit.
  double until = 0;
  // After a planner chose nothing, it is asked again this much later.
  double askAgain = 0.5;
  // Asked every frame with the game time: true ends the play there.
  std::function<bool(double now)> stop;
};

Recording Record(const Options& options, int index, const Graph& graph, const Planner& plan, const Play& play = {});

// The way found by the search, gesture by gesture.
Planner FollowWay(const Graph& graph, const Way& way);

struct Replay {
  bool won = false;
  int cans = 0;
  double seconds = 0;
  std::string problem;
};

// Plays a script exactly as the headless runner's --input does.
Replay PlayScript(const Options& options, int index, const std::string& script);

}  // namespace game::check
