#pragma once
// The level checker over the gameplay scene's list. What it proves it proves
// by playing the real headless game; the rest it judges on the jump graph it
// learns from the game. For each level it
//   1. sets the level up in a headless game, with the data checks of a load;
//   2. reads the jump graph from the live copy: the gestures each node's kind
//      allows, where they lead, and which worm cans and hazards each flight
//      touches (with the fish's own flight law; when something moves, at
//      moments over a while);
//   3. searches the graph for the ways to the finish (level_check_search.h):
//      the fewest moves, the way that picks the most cans, and that way's
//      tightest timing window; no way found is judged unwinnable;
//   4. checks that everything the player must see from each resting place
//      (the targets, and the cans and hazards on the flights there) is
//      on screen, clear of the HUD and the banner, from 9:16 to 9:20;
//   5. plays that way in a fresh game, waiting for each landing (and each
//      moment a moving support asks for) like a player, and records the
//      touches as an input script; on a boss level it plays camping on each
//      weapon jumper, which must lose, and a winning strategy instead
//      (level_check_boss.h);
//   6. plays the script in another fresh game, exactly as `--input` does: the
//      level counts as won only when that run reaches the win panel with the
//      cans the search promised;
//   7. plays seeded random gesture scripts in fresh games, on every core
//      (level_check_random.h), and counts the share that win: how much the
//      level asks of a player beyond making gestures.
#include <cstdint>
#include <string>
#include <vector>

namespace game::check {

struct Options {
  std::string assetDir;
  // Where the winning scripts are written ("levelNN.txt"); empty: nowhere.
  std::string scriptsDir;
  // Level files that replace the gameplay scene's list (the checker's tests).
  std::vector<std::string> levelFiles;
  // Only these levels (from 0), no report for those past the end of the
  // list; empty: every level of the list.
  std::vector<int> onlyLevels;
  // Random scripts played a level; 0: none.
  int randomScripts = 0;
  // Worker processes for them; 0: one a core.
  int workers = 0;
  // The seed of the game's random numbers (a boss's aim), as --seed gives a
  // headless run: a recorded script replays with the same seed.
  std::uint64_t seed = 1;
  // The longest a level may take to play.
  double secondsPerLevel = 150;
};

struct LevelReport {
  int index = 0;  // from 0, as the game counts
  std::string name;
  std::vector<std::string> kinds;  // node kinds in the level, in name order, then its hazards
  std::vector<std::string> way;    // the gestures of the way played (not for a boss)
  bool boss = false;
  int fewestMoves = -1;
  int wayMoves = -1;  // of the way that picks the most cans
  int cansPlaced = 0;
  int cansReachable = 0;  // that some way to the finish picks
  int cansOnOneWay = 0;   // on the way that picks the most
  double scriptSeconds = 0;
  // The shortest time in which a gesture of the way played must come (a
  // bomb jumper's fuse, a moving support's moment), seconds; 0: none.
  double tightestWindow = 0;
  // Boss levels: the weapon jumpers camped on (staying there, tapping), and
  // on how many of them that won.
  int campingPlayed = 0;
  int campingWins = 0;
  double campingSeconds = 0;  // the longest camping play, to its win or the fish's death
  int randomScripts = 0;  // played
  int randomWins = 0;     // of them, won before the first death
  std::string script;  // the winning input script
  std::vector<std::string> problems;
  bool Ok() const { return problems.empty(); }
};

// Checks every level. Throws engine::DataError when the gameplay scene itself
// cannot be loaded; a broken level is reported in its own report.
std::vector<LevelReport> CheckLevels(const Options& options);

// One line of the checker's table, problems on the lines after it.
std::string ReportLine(const LevelReport& report);
std::string TableHeader();
// The random wins cell: "12.3 % (37/300)", or "-" when none were played.
std::string RandomWins(const LevelReport& report);

}  // namespace game::check
