/*
 * Turns the program's arguments into a CommandLine, or into one error message for the user. A
 * single table holds each option's name, value hint, help and setter; ParseCommandLine looks
 * arguments up in it and UsageText prints it, so a new option is one new entry. Setters check a
 * value by itself, and the rules between options are checked after the last argument. Errors
 * travel as strings, with an empty one meaning success.
 */
#include "app/cli_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <functional>

namespace app {

namespace {

// Each setter returns an error message, or "" when the value was taken.
using Setter = std::function<std::string(CommandLine&, const std::string&)>;

// A row of the option table. The value text does two jobs: it is the hint shown in the help and in
// the "needs a value" error, and its being null is what makes ParseCommandLine refuse a value.
struct OptionInfo {
  const char* name;
  const char* value;  // nullptr: a flag
  const char* help;
  Setter set;
};

// Reads the whole text as a finite number. `out` may be overwritten even when the answer is false,
// so callers read into a local and copy it after success.
bool ReadNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.5x" leaves end at 'x' and is refused.
  // It also reads "inf" and "nan" without setting errno, which is why isfinite is asked too.
  return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// The whole-number twin of ReadNumber, in base 10: "1.5" stops at the point and is refused, and a
// number too large for 64 bits is caught through errno, which has to be cleared beforehand because
// strtoll never resets it.
bool ReadWhole(const std::string& text, std::int64_t& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

// Zero is refused along with negative numbers, as the frame duration read through here is later a
// divisor.
std::string Positive(const std::string& text, double& out, const char* what) {
  if (!ReadNumber(text, out) || out <= 0) return std::string(what) + " must be a number above 0, not '" + text + "'";
  return "";
}

std::string NotNegative(const std::string& text, std::int64_t& out, const char* what) {
  if (!ReadWhole(text, out) || out < 0) return std::string(what) + " must be a whole number of 0 or more, not '" + text + "'";
  return "";
}

// A screen size: whole pixels, 1 to kMostPixels.
std::string Pixels(const std::string& text, float& out, bool& given, const char* what) {
  // Read into a local, so a refused size leaves the earlier one in place.
  std::int64_t n = 0;
  if (!ReadWhole(text, n) || n < 1 || n > kMostPixels)
    return std::string(what) + " must be a whole number of pixels above 0, at most " + std::to_string(kMostPixels) + ", not '" + text + "'";
  out = static_cast<float>(n);
  // Width and height share this flag: giving either one marks the size as given.
  given = true;
  return "";
}

// An empty value can arrive as "--scene=" or as an empty quoted argument; it is refused here
// instead of passing for an option that was not given.
std::string NotEmpty(const std::string& text, std::string& out, const char* what) {
  if (text.empty()) return std::string(what) + " must not be empty";
  out = text;
  return "";
}

// "1-3,15": level numbers from 1, in the order given, each once.
std::string LevelList(const std::string& text, std::vector<std::int64_t>& out) {
  const std::string bad = "--levels must be level numbers from 1 and ranges, as in 1-3,15, not '" + text + "'";
  std::vector<std::int64_t> levels;
  std::size_t at = 0;
  // The test is <= so that an empty part after a trailing comma is still looked at: "1," gives
  // "1", then "", which ReadWhole refuses. After the last part `at` is one past the size and the
  // loop ends.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = text.substr(at, comma - at);
    const std::size_t dash = part.find('-');
    std::int64_t first = 0, last = 0;
    // Without a dash, substr takes the whole part, as npos means up to the end. With one, "4-6"
    // reads 4 and 6, while "-3" has nothing before its dash and is refused.
    if (!ReadWhole(part.substr(0, dash), first) ||
        (dash != std::string::npos && !ReadWhole(part.substr(dash + 1), last)))
      return bad;
    if (dash == std::string::npos) last = first;
    // The upper limit also bounds the loop below, which would otherwise fill memory for a range
    // such as 1-9999999999.
    if (first < 1 || last < first || last > 100000) return bad;
    for (std::int64_t n = first; n <= last; ++n) {
      // The search drops repeats and keeps the order: "3,1-4" becomes 3, 1, 2, 4.
      if (std::find(levels.begin(), levels.end(), n) == levels.end()) levels.push_back(n);
    }
    at = comma + 1;
  }
  // Assigned only once the whole list is good; a second --levels replaces the first and does not
  // add to it.
  out = levels;
  return "";
}

// The table is built on the first call and lives until the program ends, so ParseCommandLine may
// keep a pointer to a row. The order of the rows is the order of the help text.
const std::vector<OptionInfo>& Options() {
  static const std::vector<OptionInfo> options = {
      {"--help", nullptr, "print this text and exit",
       [](CommandLine& c, const std::string&) { c.help = true; return std::string(); }},
      {"--headless", nullptr, "run with no window and no sound, at a fixed frame duration, deterministically",
       [](CommandLine& c, const std::string&) { c.headless = true; return std::string(); }},
      {"--scene", "NAME", "scene to start: a name below assets/scenes/ or a path to a .json file there",
       [](CommandLine& c, const std::string& v) { return NotEmpty(v, c.scene, "--scene"); }},
      {"--seconds", "S", "stop after S seconds",
       [](CommandLine& c, const std::string& v) {
         double s = 0;
         // Zero is allowed here, unlike for --dt, since the seconds are only ever divided, never a
         // divisor, in the frame check.
         if (!ReadNumber(v, s) || s < 0) return "--seconds must be a number of 0 or more, not '" + v + "'";
         c.seconds = s;
         return std::string();
       }},
      {"--frames", "N", "stop after N frames",
       [](CommandLine& c, const std::string& v) {
         std::int64_t n = 0;
         auto e = NotNegative(v, n, "--frames");
         // The optional is set only after a good value, so its being empty keeps meaning that no
         // limit was given.
         if (e.empty()) c.frames = n;
         return e;
       }},
      {"--dt", "SECONDS", "frame duration of a headless run (default 1/60)",
       [](CommandLine& c, const std::string& v) {
         double dt = 0;
         auto e = Positive(v, dt, "--dt");
         if (e.empty() && dt > 1) e = "--dt must be at most 1 second, not '" + v + "'";
         if (e.empty()) c.dt = dt;
         return e;
       }},
      {"--width", "W", "screen width in pixels (default 1080)",
       [](CommandLine& c, const std::string& v) { return Pixels(v, c.width, c.sizeGiven, "--width"); }},
      {"--height", "H", "screen height in pixels (default 1920)",
       [](CommandLine& c, const std::string& v) { return Pixels(v, c.height, c.sizeGiven, "--height"); }},
      {"--seed", "N", "seed of the random numbers (default 1)",
       [](CommandLine& c, const std::string& v) {
         errno = 0;
         char* end = nullptr;
         // Read as unsigned, which ReadWhole cannot do: seeds above the signed 64-bit range are
         // valid.
         const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
         // The sign has to be looked for by hand, because strtoull accepts one and wraps: "-1"
         // would become 18446744073709551615 with no error.
         if (v.empty() || v[0] == '-' || v[0] == '+' || errno != 0 || !end || *end != '\0')
           return "--seed must be a whole number of 0 or more, not '" + v + "'";
         c.seed = n;
         return std::string();
       }},
      {"--data-dir", "DIR", "folder of the saved progress (default ~/.local/share/leapfin)",
       [](CommandLine& c, const std::string& v) { return NotEmpty(v, c.dataDir, "--data-dir"); }},
      {"--asset-dir", "DIR", "folder of the game's data (default the repository's assets/)",
       [](CommandLine& c, const std::string& v) { return NotEmpty(v, c.assetDir, "--asset-dir"); }},
      {"--lang", "en|ru", "language of the texts (default from LANGUAGE, LC_ALL, LC_MESSAGES, LANG)",
       [](CommandLine& c, const std::string& v) {
         if (v != "en" && v != "ru") return "--lang must be en or ru, not '" + v + "'";
         c.language = v;
         return std::string();
       }},
      {"--input", "FILE", "play the touches and keys of an input script (see README)",
       [](CommandLine& c, const std::string& v) { return NotEmpty(v, c.inputFile, "--input"); }},
      {"--log", "FILE|-", "write the debug log to FILE, or to stderr with '-'",
       [](CommandLine& c, const std::string& v) { return NotEmpty(v, c.logFile, "--log"); }},
      {"--trace", nullptr, "also log every game event raised and every game state change",
       [](CommandLine& c, const std::string&) { c.trace = true; return std::string(); }},
      {"--dump-state", "FILE|-", "write the game's state as JSON when the run ends, headless or in a window (to stdout with '-'; see README)",
       [](CommandLine& c, const std::string& v) { return NotEmpty(v, c.dumpStateFile, "--dump-state"); }},
      {"--fullscreen", nullptr, "open the window full screen",
       [](CommandLine& c, const std::string&) { c.fullscreen = true; return std::string(); }},
      {"--screenshot", "FILE.png", "save the window as a PNG picture (at --at-frame, else at the end) and quit",
       [](CommandLine& c, const std::string& v) {
         // Five characters are the least that leave a name before ".png". The size test must also
         // come first, as size() - 4 would wrap around for a shorter text.
         if (v.size() < 5 || v.compare(v.size() - 4, 4, ".png") != 0) return "--screenshot needs a .png file name, not '" + v + "'";
         c.screenshotFile = v;
         return std::string();
       }},
      {"--at-frame", "N", "frame at which --screenshot is taken",
       [](CommandLine& c, const std::string& v) {
         std::int64_t n = 0;
         auto e = NotNegative(v, n, "--at-frame");
         if (e.empty()) c.screenshotFrame = n;
         return e;
       }},
      {"--ads", "off|ready|never-ready", "how the local ad service behaves (default ready)",
       [](CommandLine& c, const std::string& v) {
         if (v == "off") c.ads = engine::LocalAdOptions::Mode::Off;
         else if (v == "ready") c.ads = engine::LocalAdOptions::Mode::Ready;
         else if (v == "never-ready") c.ads = engine::LocalAdOptions::Mode::NeverReady;
         else return "--ads must be off, ready or never-ready, not '" + v + "'";
         return std::string();
       }},
      {"--ad-result", "finished|skipped|failed", "how a full-screen ad ends (default finished)",
       [](CommandLine& c, const std::string& v) {
         if (v == "finished") c.adResult = engine::ShowResult::Finished;
         else if (v == "skipped") c.adResult = engine::ShowResult::Skipped;
         else if (v == "failed") c.adResult = engine::ShowResult::Failed;
         else return "--ad-result must be finished, skipped or failed, not '" + v + "'";
         return std::string();
       }},
      {"--remote-config", "FILE", "JSON file of the remote settings the local service hands out",
       [](CommandLine& c, const std::string& v) { return NotEmpty(v, c.remoteConfigFile, "--remote-config"); }},
      {"--level", "N", "start at level N (from 1), as if the saved progress were there (with --check-levels: check it alone)",
       [](CommandLine& c, const std::string& v) {
         std::int64_t n = 0;
         // Kept counting from 1, with the same upper limit as in --levels; RunLevelCheck subtracts
         // the one.
         if (!ReadWhole(v, n) || n < 1 || n > 100000) return "--level must be a level number of 1 or more, not '" + v + "'";
         c.level = n;
         return std::string();
       }},
      {"--record", "FILE", "write the session's recording to FILE at the end (see README)",
       [](CommandLine& c, const std::string& v) { return NotEmpty(v, c.recordFile, "--record"); }},
      {"--replay", "FILE", "with --headless: play a recording from its own settings and progress, then dump the state",
       [](CommandLine& c, const std::string& v) { return NotEmpty(v, c.replayFile, "--replay"); }},
      {"--check-levels", nullptr, "check every level: win it, play bosses and random scripts headless; a line a level",
       [](CommandLine& c, const std::string&) { c.checkLevels = true; return std::string(); }},
      {"--scripts-dir", "DIR", "with --check-levels: write each level's winning input script there",
       [](CommandLine& c, const std::string& v) { return NotEmpty(v, c.scriptsDir, "--scripts-dir"); }},
      {"--levels", "LIST", "with --check-levels: check these levels alone, e.g. 1-3,15,20",
       [](CommandLine& c, const std::string& v) { return LevelList(v, c.levels); }},
      {"--random-scripts", "N", "with --check-levels: random gesture scripts played a level (default 300; 0: none)",
       [](CommandLine& c, const std::string& v) {
         std::int64_t n = 0;
         auto e = NotNegative(v, n, "--random-scripts");
         // The limit also keeps the number within an int, to which RunLevelCheck narrows it.
         if (e.empty() && n > 100000) e = "--random-scripts must be at most 100000, not '" + v + "'";
         if (e.empty()) c.randomScripts = n;
         return e;
       }},
      {"--jobs", "N", "with --check-levels: worker processes for the random scripts (default one a core)",
       [](CommandLine& c, const std::string& v) {
         std::int64_t n = 0;
         // Zero is refused because it is the value that stands for "not given", which
         // ParseCommandLine tests for.
         if (!ReadWhole(v, n) || n < 1 || n > 1024) return "--jobs must be a whole number from 1 to 1024, not '" + v + "'";
         c.jobs = n;
         return std::string();
       }},
      {"--list-glyphs", nullptr, "print the characters of every text of the game, both languages, as U+ ranges, and exit",
       [](CommandLine& c, const std::string&) { c.listGlyphs = true; return std::string(); }},
  };
  return options;
}

// What --record and --replay do not go with.
std::string RecordingMisuse(const CommandLine& c) {
  // The first broken rule is the one reported. A replay takes its input and timing from the
  // recording, so options that would supply either are turned away, while --frames may still cut
  // it short.
  if (!c.replayFile.empty()) {
    if (!c.headless) return "--replay goes with --headless";
    if (!c.inputFile.empty()) return "give --replay or --input, not both";
    if (c.checkLevels) return "--replay does not go with --check-levels";
    if (c.seconds) return "--replay runs the recording's frames: stop it early with --frames, not --seconds";
  }
  if (!c.recordFile.empty() && c.checkLevels) return "--record does not go with --check-levels";
  return "";
}

}  // namespace

// Works in two passes: the arguments from left to right, stopping at the first error, then the
// rules between options, which need all of them and so do not depend on their order. When an
// option is repeated, the later value replaces the earlier. After an error the options may be
// partly filled, so callers must ask Ok() first.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits at the first '=' only, so "--input=a=b" gives the value "a=b". Arguments that do not
    // start with two dashes are left whole.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const OptionInfo* option = nullptr;
    for (const auto& o : Options()) {
      if (name == o.name) option = &o;
    }
    if (!option) {
      // A leading dash decides the wording: "-x" is an unknown option, "level3" an unexpected
      // argument.
      result.error = name.rfind("-", 0) == 0 ? "unknown option '" + name + "'" : "unexpected argument '" + name + "'";
      return result;
    }
    if (!option->value) {
      // Tests whether a value is present, not whether it has text, so "--headless=" is refused as
      // well as "--headless=1".
      if (value) {
        result.error = name + " takes no value";
        return result;
      }
    } else if (!value) {
      // "--dt --data-dir X": the next option is not the missing value.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        result.error = name + " needs a value (" + option->value + ")";
        return result;
      }
      // Moving `i` on keeps the value from being read as an option next. A single dash gets here,
      // which "--log -" needs; a value that itself starts with two dashes has to be joined with
      // '='.
      value = args[++i];
    }
    result.error = option->set(result.options, value.value_or(""));
    if (!result.Ok()) return result;
  }
  if (result.options.seconds && result.options.frames) result.error = "give --seconds or --frames, not both";
  // The frames of a run are counted in 64 bits: a time that makes more is refused.
  const double runSeconds = result.options.seconds.value_or(kLongestRunSeconds);
  // Without --seconds the longest run stands in, so a tiny --dt is refused even alone. The test is
  // negated so that a quotient that overflows to infinity fails it too. For example, 10 seconds at
  // 0.5 make 20 frames.
  if (result.Ok() && !(runSeconds / result.options.dt < kMostFrames)) {
    result.error = "--seconds and --dt make more frames than a run can count (" + std::to_string(runSeconds) + " s of " +
                   std::to_string(result.options.dt) + " s)";
  }
  const CommandLine& o = result.options;
  // The 300 and the 0 stand for "not given", so a change of either default in CommandLine has to
  // be made here and in the help text too.
  const bool checkerOnly = !o.scriptsDir.empty() || !o.levels.empty() || o.randomScripts != 300 || o.jobs != 0;
  if (result.Ok() && checkerOnly && !o.checkLevels)
    result.error = "--scripts-dir, --levels, --random-scripts and --jobs go with --check-levels";
  if (result.Ok() && !o.levels.empty() && o.level) result.error = "give --level or --levels, not both";
  // Like the checks above, this runs only while there is no error, so the first message found is
  // kept.
  if (result.Ok()) result.error = RecordingMisuse(result.options);
  return result;
}

// Builds the help from the option table, with the descriptions starting in column 34.
std::string UsageText() {
  std::string text = "usage: leapfin [options]\n\nWithout --headless the game opens in a window.\n\noptions:\n";
  for (const auto& o : Options()) {
    std::string left = std::string("  ") + o.name;
    if (o.value) left += std::string(" ") + o.value;
    // "  --seed N" is 10 characters and gets 24 blanks. "  --ad-result finished|skipped|failed" is
    // 37, so its description moves to an indented line of its own. Exactly 34 moves down as well,
    // since no gap would be left.
    if (left.size() < 34) left.resize(34, ' ');
    else left += "\n" + std::string(34, ' ');
    text += left + o.help + "\n";
  }
  text += "\nA headless run without --seconds or --frames ends when the input script or the game quits,\n"
          "after 60 seconds at most.\n"
          "Exit codes: 0 done, 1 an error in the game's data or during play, 2 a usage error.\n";
  return text;
}

}  // namespace app
