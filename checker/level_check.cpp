// The level checker's driver: headless games per level for reading the
// graph, one for finding the touches of the winning way (or a boss's fights),
// one for proving that the recorded script wins, and the random play spread
// over worker processes.
#include "checker/level_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/data_error.h"
#include "engine/file_read.h"
#include "engine/loader.h"
#include "checker/level_check_boss.h"
#include "checker/level_check_graph.h"
#include "checker/level_check_random.h"
#include "checker/level_check_record.h"
#include "checker/level_check_run.h"
#include "checker/level_check_search.h"
#include "checker/level_check_view.h"
#include "checker/level_check_workers.h"

namespace game::check {

namespace {

namespace fs = std::filesystem;

// The script of a won level, with a header saying how to replay it.
std::string ScriptFile(int index, const std::string& name, const std::string& script) {
  // The index counts from 0 but both the title and --level count from 1, so index 4 gives "Level
  // 5" and "--level 5".
  return "# Level " + std::to_string(index + 1) + " (" + name + "), won by the level checker\n# leapfin --headless --level " +
         std::to_string(index + 1) + " --input <this file> --dump-state - ends on \"WIN_SCREEN\"\n" + script;
}

// Records with `plan`, then proves the recording in a fresh game.
bool RecordAndReplay(const Options& options, int index, const Graph& graph, const Planner& plan, LevelReport& report,
                     int& cansPicked) {
  Play play;
  play.askAgain = LevelRun::kFrame;  // a planner waiting for a moment
  const Recording recording = Record(options, index, graph, plan, play);
  if (!recording.problem.empty()) {
    report.problems.push_back(recording.problem);
    return false;
  }
  // The replay gets only the script text, so anything the recording needed beyond it shows up here
  // as a problem.
  const Replay replay = PlayScript(options, index, recording.script);
  if (!replay.problem.empty()) {
    report.problems.push_back(replay.problem);
    return false;
  }
  // The cans are those picked in the replay. This and the report's script are set only after both
  // runs succeed, so a failed level leaves no script to be written.
  cansPicked = replay.cans;
  report.script = ScriptFile(index, report.name, recording.script);
  report.scriptSeconds = recording.seconds;
  return true;
}

// A boss fight lasts at least this long, played to win.
constexpr double kShortestBossFight = 20;

// Tests a boss level from two sides: staying on one weapon node and tapping should lose, and the
// winning strategy should win. A camping win is reported but does not stop the check, while a lost
// or unrepeatable winning fight ends it with no script.
void CheckBossLevel(const Options& options, int index, const Graph& graph, const SearchResult& found,
                    LevelReport& report) {
  const std::vector<int> weapons = WeaponNodes(graph, found);
  if (weapons.empty()) {
    report.problems.push_back("the boss level has no jumper that fights the boss");
    return;
  }
  for (const Camping& camping : PlayCamping(options, index, graph, weapons)) {
    report.campingPlayed += 1;
    // The longest time is taken over won and lost camping fights alike.
    report.campingSeconds = std::max(report.campingSeconds, camping.seconds);
    if (!camping.won) continue;
    report.campingWins += 1;
    char text[160];
    std::snprintf(text, sizeof text, "staying on %s and tapping beats the boss in %.1f s",
                  graph.nodes[static_cast<std::size_t>(camping.node)].name.c_str(), camping.seconds);
    report.problems.push_back(text);
  }
  const Recording recording = PlayToWin(options, index, graph, weapons);
  if (!recording.won) {
    report.problems.push_back("the winning strategy does not beat the boss: " +
                              (recording.problem.empty() ? std::string("it ran out of time") : recording.problem));
    return;
  }
  const Replay replay = PlayScript(options, index, recording.script);
  if (!replay.problem.empty()) {
    report.problems.push_back(replay.problem);
    return;
  }
  report.script = ScriptFile(index, report.name, recording.script);
  report.scriptSeconds = recording.seconds;
  // A fight that is too short is still a proven win, so its script is kept and only a problem is
  // added.
  if (recording.seconds < kShortestBossFight) {
    char text[96];
    std::snprintf(text, sizeof text, "the boss falls in %.1f s, under %.0f s", recording.seconds, kShortestBossFight);
    report.problems.push_back(text);
  }
}

// A player needs this long at least to see the moment and make the gesture.
constexpr double kTightestFairWindow = 0.5;

// The shortest time the way leaves for a gesture: on a bomb jumper, from the
// landing to the blast; on a moving support, the moment its flight keeps
// clear of what the search avoided.
double TightestWindow(const Graph& graph, const Way& way) {
  double tightest = 0;
  const auto take = [&tightest](double window) {
    // A window of 0 means no time limit and is passed over. Windows of 0, 1.2 and 0.8 leave 0.8;
    // if none is above 0, the result stays 0.
    if (window > 0 && (tightest == 0 || window < tightest)) tightest = window;
  };
  for (std::size_t k = 0; k < way.gestures.size(); ++k) {
    // A stay asks the player for no gesture, so the time around it does not count.
    if (IsStay(way.gestures[k])) continue;
    take(graph.nodes[static_cast<std::size_t>(way.nodes[k])].fuseSeconds);
    // The list of moves may be shorter than the list of gestures, so it has its own bound.
    if (k < way.moves.size()) take(way.moves[k].window);
  }
  return tightest;
}

// Fills one report step by step: name, graph, search, view, then either the boss fights or the way
// to the finish. It returns early when a step leaves nothing for the next to work on, and the
// report keeps what was found up to there.
void CheckLevel(const Options& options, int index, LevelReport& report) {
  {
    // The braces end this game before ReadGraph starts its own.
    LevelRun run(options, index);
    report.name = run.LevelTemplate(index).roots.front().name;
  }
  const Graph graph = ReadGraph(options, index);
  report.boss = graph.boss;
  const SearchResult found = Search(graph);
  std::set<std::string> kinds;
  // The set drops repeated kinds and sorts them by name; the hazards are added after it in the
  // graph's order.
  for (const Node& n : graph.nodes) kinds.insert(InteractiveObjectTypeName(n.kind));
  report.kinds.assign(kinds.begin(), kinds.end());
  report.kinds.insert(report.kinds.end(), graph.hazards.begin(), graph.hazards.end());
  report.cansPlaced = static_cast<int>(graph.cans.size());
  if (report.boss || found.winnable) {
    // Games share the static events, so only one runs at a time.
    LevelRun run(options, index);
    run.Step();
    for (const std::string& p : CheckView(run.runtime(), graph, found)) report.problems.push_back(p);
  }
  if (report.boss) {
    CheckBossLevel(options, index, graph, found, report);
    return;
  }
  report.fewestMoves = found.fewestMoves;
  if (!found.winnable) {
    report.problems.push_back("no way from the start to the finish");
    return;
  }
  report.cansReachable = CountCans(found.cansOnSomeWay);
  report.cansOnOneWay = CountCans(found.best.cans);
  report.wayMoves = found.best.Moves();
  for (const Gesture g : found.best.gestures) report.way.push_back(GestureName(g));
  for (std::size_t c = 0; c < graph.cans.size(); ++c) {
    // Bit c of the mask stands for can c. With three cans and a mask of binary 101, the second can
    // is reported.
    if (!(found.cansOnSomeWay & (1u << c))) {
      report.problems.push_back("worm can " + graph.cans[c].name + " is on no way to the finish");
    }
  }
  report.tightestWindow = TightestWindow(graph, found.best);
  // A tightest window of 0 means the way sets no limit, so it must not be taken for a short one.
  if (report.tightestWindow > 0 && report.tightestWindow < kTightestFairWindow) {
    char text[96];
    std::snprintf(text, sizeof text, "the way asks for a gesture within %.2f s, under %.1f s", report.tightestWindow,
                  kTightestFairWindow);
    report.problems.push_back(text);
  }
  int cans = 0;
  if (!RecordAndReplay(options, index, graph, FollowWay(graph, found.best), report, cans)) return;
  // The search predicts the cans and the replay counts them, so a difference means that the graph
  // and the real game disagree about this way.
  if (cans != report.cansOnOneWay) {
    report.problems.push_back("the way should pick " + std::to_string(report.cansOnOneWay) +
                              " cans, the game picked " + std::to_string(cans));
  }
}

// Every random script of every level reported, spread over the workers.
void PlayRandomScripts(const Options& options, std::vector<LevelReport>& reports) {
  if (options.randomScripts <= 0 || reports.empty()) return;
  const int perLevel = options.randomScripts;
  // Jobs are numbered level after level. With 200 scripts per level, job 450 is script 50 of the
  // third report: 450 / 200 is 2, and 450 % 200 is 50.
  const int count = perLevel * static_cast<int>(reports.size());
  const auto results = RunJobs(count, options.workers > 0 ? options.workers : CoreCount(), [&](int job) -> std::int64_t {
    const LevelReport& report = reports[static_cast<std::size_t>(job / perLevel)];
    // The seed is made from the level's own index, not its place among the reports, so choosing
    // fewer levels does not change what is passed for a level.
    return PlayRandom(options, report.index, RandomSeed(report.index, job % perLevel)).won ? 1 : 0;
  });
  for (std::size_t r = 0; r < reports.size(); ++r) {
    LevelReport& report = reports[r];
    int missing = 0;
    for (int s = 0; s < perLevel; ++s) {
      const auto& result = results[r * static_cast<std::size_t>(perLevel) + static_cast<std::size_t>(s)];
      // An empty result means the job gave no answer. It is counted as missing, not as a loss, and
      // stays out of the total that the win rate is divided by.
      if (!result) {
        ++missing;
        continue;
      }
      ++report.randomScripts;
      if (*result) ++report.randomWins;
    }
    if (missing) report.problems.push_back(std::to_string(missing) + " random scripts could not be played");
  }
}

}  // namespace

std::vector<LevelReport> CheckLevels(const Options& options) {
  int count = 0;
  {
    // The probe game is only needed for the level count and ends with this block, before the first
    // level is checked.
    LevelRun probe(options, 0);
    count = probe.LevelCount();
  }
  // A folder that cannot be made shows as a script not written, level by level.
  std::error_code made;
  // With the error code passed in, a failure here does not throw.
  if (!options.scriptsDir.empty()) fs::create_directories(options.scriptsDir, made);
  std::vector<LevelReport> reports;
  for (int i = 0; i < count; ++i) {
    // An empty list means all levels; otherwise it holds indices that count from 0.
    if (!options.onlyLevels.empty() &&
        std::find(options.onlyLevels.begin(), options.onlyLevels.end(), i) == options.onlyLevels.end()) {
      continue;
    }
    LevelReport report;
    report.index = i;
    try {
      CheckLevel(options, i, report);
    } catch (const engine::DataError& e) {
      report.problems.push_back(std::string("data error: ") + e.what());
    }
    if (!options.scriptsDir.empty() && !report.script.empty()) {
      char name[32];
      // The file number counts from 1 and has at least two digits, so index 0 becomes level01.txt.
      std::snprintf(name, sizeof name, "level%02d.txt", i + 1);
      // Written only as a file of its own, never through a link left there.
      const std::string file = (fs::path(options.scriptsDir) / name).string();
      std::string why;
      if (std::FILE* out = engine::OpenOwnDataFile(file, engine::WriteMode::Replace, why)) {
        const bool written = std::fwrite(report.script.data(), 1, report.script.size(), out) == report.script.size();
        // The close comes first in the test so that it runs even after a short write. Buffered
        // data may fail to reach the disk only at this point, so its result counts as well.
        if (std::fclose(out) != 0 || !written) why = "cannot be written";
      }
      if (!why.empty()) report.problems.push_back("script not written: " + file + ": " + why);
    }
    reports.push_back(std::move(report));
  }
  // Random play starts after the loop because its jobs find their level by position in the
  // finished list.
  PlayRandomScripts(options, reports);
  return reports;
}

std::string TableHeader() {
  // The columns must stay in the order in which ReportLine writes its cells, with one dash group
  // for each in the second row.
  return "| # | level | kinds | fewest moves | moves for the most cans | cans reachable | most cans on one way | script | "
         "tightest window | random wins | boss | camping |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|---|";
}

std::string RandomWins(const LevelReport& r) {
  if (r.randomScripts <= 0) return "-";
  char text[48];
  // Three wins in 200 scripts give "1.5 % (3/200)". The test above keeps the division away from
  // zero.
  std::snprintf(text, sizeof text, "%.1f %% (%d/%d)", 100.0 * r.randomWins / r.randomScripts, r.randomWins, r.randomScripts);
  return text;
}

std::string ReportLine(const LevelReport& r) {
  std::string kinds;
  for (const auto& k : r.kinds) kinds += (kinds.empty() ? "" : ", ") + k;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s", r.scriptSeconds);
  std::string camping = "-";
  if (r.campingPlayed > 0) {
    char lasts[48];
    std::snprintf(lasts, sizeof lasts, ", the longest %.1f s", r.campingSeconds);
    // Four lost fights of at most 12.3 s give "loses on all 4, the longest 12.3 s"; with one win
    // it starts "wins on 1 of 4".
    camping = (r.campingWins == 0 ? "loses on all " + std::to_string(r.campingPlayed)
                                  : "wins on " + std::to_string(r.campingWins) + " of " + std::to_string(r.campingPlayed)) +
              lasts;
  }
  char window[32] = "-";
  if (r.tightestWindow > 0) std::snprintf(window, sizeof window, "%.2f s", r.tightestWindow);
  // A negative move count is shown as a dash, since 0 is a number the table can print.
  std::string line = "| " + std::to_string(r.index + 1) + " | " + r.name + " | " + kinds + " | " +
                     (r.fewestMoves >= 0 ? std::to_string(r.fewestMoves) : "-") + " | " +
                     (r.wayMoves >= 0 ? std::to_string(r.wayMoves) : "-") + " | " +
                     std::to_string(r.cansReachable) + "/" + std::to_string(r.cansPlaced) + " | " +
                     (r.wayMoves >= 0 ? std::to_string(r.cansOnOneWay) : "-") + " | " +
                     (!r.script.empty() ? seconds : "-") + " | " + window + " | " + RandomWins(r) + " | " + (r.boss ? "boss" : "") + " | " + camping + " |";
  // Problems follow on indented lines below the row, each with its level number, so the row keeps
  // its fixed set of cells.
  for (const auto& p : r.problems) line += "\n  level " + std::to_string(r.index + 1) + ": " + p;
  return line;
}

}  // namespace game::check
