/*
 * Runs the level checker with the command line's choices and prints its reports as a table. The
 * scripts folder is tried first, then the levels are checked, and only then are the wanted levels
 * compared with the reports, so a level that does not exist ends in a usage error before any of
 * the table is printed. The result is the exit code.
 */
#include "app/check_levels.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/launch.h"
#include "engine/file_read.h"
#include "checker/level_check.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The folder is made and tried before any level is played: a folder that
// cannot hold the scripts is a mistake in the command line.
void PrepareScriptsDir(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw UsageError("--scripts-dir: cannot make the folder '" + dir + "': " + ec.message());
  // Asked separately, so that the path is known to be a folder whatever create_directories made of
  // an existing entry.
  if (!fs::is_directory(dir, ec)) throw UsageError("--scripts-dir: '" + dir + "' is not a folder");
  // Only writing a file shows that the folder takes one; its existence says nothing about
  // permissions or a read-only disk.
  const std::string probe = (fs::path(dir) / ".leapfin-write-test").string();
  fs::remove(probe, ec);  // one left by a run that was stopped
  std::string why;
  std::FILE* f = engine::OpenOwnDataFile(probe, engine::WriteMode::CreateNew, why);
  if (!f) throw UsageError("--scripts-dir: cannot write in '" + dir + "': " + why);
  std::fclose(f);
  fs::remove(probe, ec);
}

}  // namespace

int RunLevelCheck(const CommandLine& options) {
  game::check::Options check;
  check.assetDir = options.assetDir.empty() ? std::string(LEAPFIN_ASSET_DIR) : options.assetDir;
  check.scriptsDir = options.scriptsDir;
  if (!options.scriptsDir.empty()) PrepareScriptsDir(options.scriptsDir);
  check.seed = options.seed;
  // Levels count from 1 on the command line and from 0 in the checker: --level 3 asks for index 2.
  if (options.level) check.onlyLevels.push_back(static_cast<int>(*options.level - 1));
  for (const std::int64_t level : options.levels) check.onlyLevels.push_back(static_cast<int>(level - 1));
  check.randomScripts = static_cast<int>(options.randomScripts);
  check.workers = static_cast<int>(options.jobs);
  const std::vector<game::check::LevelReport> reports = game::check::CheckLevels(check);
  for (const int wanted : check.onlyLevels) {
    bool found = false;
    for (const auto& report : reports) found = found || report.index == wanted;
    if (!found) {
      // ParseCommandLine refuses --level together with --levels, so a set level tells which option
      // to name.
      throw UsageError(std::string(options.level ? "--level " : "--levels: ") + std::to_string(wanted + 1) +
                       ": the game has no such level");
    }
  }
  std::printf("%s\n", game::check::TableHeader().c_str());
  std::string failed;
  for (const auto& report : reports) {
    std::printf("%s\n", game::check::ReportLine(report).c_str());
    if (!report.Ok()) failed += (failed.empty() ? "" : ", ") + std::to_string(report.index + 1);
  }
  // Empties the buffered table first, so that it stands above the error line when both streams go
  // to one terminal.
  std::fflush(stdout);
  if (failed.empty()) return 0;
  std::fprintf(stderr, "leapfin: --check-levels: level %s cannot be proven sound\n", failed.c_str());
  return 1;
}

}  // namespace app
