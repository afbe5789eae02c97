/*
 * Pins down how a list of arguments becomes a CommandLine or a usage error. Two tests run tables
 * through ParseCommandLine: one reads the parsed options after checking Ok(), the other expects
 * failure and looks for a fragment of the error text. A third ties UsageText() to the parser, so
 * that an option it lists must be both described and recognised. Each table row is parsed afresh,
 * so rows share no state and their order does not matter.
 */
#include "app/cli_options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::LocalAdOptions;
using engine::ShowResult;

// The rows cover defaults, both spellings of a value ("--width 720" and "--height=1280"), and edge
// values that must still be accepted. A new option needs its default checked in the first row and
// its parsed value in another.
TEST(CommandLine, GoodValuesAreTaken) {
  struct Case {
    std::vector<std::string> args;
    // Each row brings its own check because it looks at different fields. Fields a check does not
    // mention are not verified for that row.
    std::function<void(const CommandLine&)> check;
  };
  const Case cases[] = {
      {{}, [](const CommandLine& c) {
         // An empty argument list is valid, and this row fixes the default of each field it names.
         EXPECT_FALSE(c.headless);
         EXPECT_EQ(c.scene, "");
         EXPECT_FALSE(c.frames || c.seconds);
         EXPECT_DOUBLE_EQ(c.dt, 1.0 / 60);
         EXPECT_EQ(c.width, 1080);
         EXPECT_EQ(c.height, 1920);
         // Tells a default size from a requested one, which the width and height alone cannot do
         // when someone asks for exactly 1080 by 1920.
         EXPECT_FALSE(c.sizeGiven);
         EXPECT_EQ(c.seed, 1u);
         EXPECT_EQ(c.language, "");
         EXPECT_FALSE(c.ads || c.adResult || c.screenshotFrame);
       }},
      {{"--headless", "--scene", "Sample", "--frames", "120", "--seed", "18446744073709551615"},
       [](const CommandLine& c) {
         EXPECT_TRUE(c.headless);
         EXPECT_EQ(c.scene, "Sample");
         EXPECT_EQ(c.frames, 120);
         // This is 2^64 - 1, the largest unsigned 64-bit value. Parsing through a signed integer
         // or a double would lose it.
         EXPECT_EQ(c.seed, 18446744073709551615u);
       }},
      {{"--seconds=2.5", "--dt=0.02", "--width", "720", "--height=1280"},
       [](const CommandLine& c) {
         // 2.5 is exact in binary, so plain equality works; 0.02 is not, hence the tolerant
         // comparison on the next field.
         EXPECT_EQ(c.seconds, 2.5);
         EXPECT_DOUBLE_EQ(c.dt, 0.02);
         EXPECT_EQ(c.width, 720);
         EXPECT_EQ(c.height, 1280.0f);
         EXPECT_TRUE(c.sizeGiven);
       }},
      {{"--frames", "0", "--lang", "ru", "--trace", "--log", "-", "--dump-state", "-", "--input", "in.txt"},
       [](const CommandLine& c) {
         // Zero frames is a legal request, not a missing value.
         EXPECT_EQ(c.frames, 0);
         EXPECT_EQ(c.language, "ru");
         EXPECT_TRUE(c.trace);
         // A lone "-" is accepted as a value even though it begins with a dash.
         EXPECT_EQ(c.logFile, "-");
         EXPECT_EQ(c.dumpStateFile, "-");
         EXPECT_EQ(c.inputFile, "in.txt");
       }},
      {{"--headless", "--replay", "r.txt", "--frames", "9", "--record", "again.txt"},
       [](const CommandLine& c) {
         EXPECT_EQ(c.replayFile, "r.txt");
         EXPECT_EQ(c.recordFile, "again.txt");
         // A replay may be cut short with --frames; the table of bad values shows --seconds
         // refused for the same purpose.
         EXPECT_EQ(c.frames, 9);
       }},
      {{"--data-dir", "/tmp/d", "--asset-dir", "/tmp/a", "--scene", "scenes/Sample.json"},
       [](const CommandLine& c) {
         EXPECT_EQ(c.dataDir, "/tmp/d");
         EXPECT_EQ(c.assetDir, "/tmp/a");
         // The scene is kept exactly as typed, whether it is a bare name or a path.
         EXPECT_EQ(c.scene, "scenes/Sample.json");
       }},
      {{"--fullscreen", "--screenshot", "shot.png", "--at-frame", "30", "--ads", "never-ready", "--ad-result",
        "skipped", "--remote-config", "rc.json"},
       [](const CommandLine& c) {
         EXPECT_TRUE(c.fullscreen);
         EXPECT_EQ(c.screenshotFile, "shot.png");
         EXPECT_EQ(c.screenshotFrame, 30);
         EXPECT_EQ(c.ads, LocalAdOptions::Mode::NeverReady);
         EXPECT_EQ(c.adResult, ShowResult::Skipped);
         EXPECT_EQ(c.remoteConfigFile, "rc.json");
       }},
      {{"--ads", "off", "--ad-result", "failed"},
       [](const CommandLine& c) {
         EXPECT_EQ(c.ads, LocalAdOptions::Mode::Off);
         EXPECT_EQ(c.adResult, ShowResult::Failed);
       }},
      {{"--help"}, [](const CommandLine& c) { EXPECT_TRUE(c.help); }},
      {{"--level", "12", "--check-levels", "--scripts-dir", "out"},
       [](const CommandLine& c) {
         EXPECT_EQ(c.level, 12);
         EXPECT_TRUE(c.checkLevels);
         EXPECT_EQ(c.scriptsDir, "out");
         EXPECT_EQ(c.randomScripts, 300);
         // 0 can only mean that --jobs was left out, since an explicit "--jobs 0" is an error.
         EXPECT_EQ(c.jobs, 0);
       }},
      {{"--check-levels", "--levels", "4-6,2,5", "--random-scripts", "0", "--jobs=2"},
       [](const CommandLine& c) {
         // Ranges expand in place and the order given is kept: "4-6,2,5" becomes 4, 5, 6, then 2,
         // and the final 5 is dropped because it is already there.
         EXPECT_EQ(c.levels, (std::vector<std::int64_t>{4, 5, 6, 2}));
         EXPECT_EQ(c.randomScripts, 0);
         EXPECT_EQ(c.jobs, 2);
       }},
  };
  for (const Case& c : cases) {
    // Joins all the arguments for the failure trace; the first row has none, so front() would be
    // invalid here.
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const CommandLineResult r = ParseCommandLine(c.args);
    // A failed ASSERT leaves the whole test, so the rows after a rejected one do not run, and
    // check never sees the options of a failed parse.
    ASSERT_TRUE(r.Ok()) << r.error;
    c.check(r.options);
  }
}

// Covers unknown options, missing or malformed values, limits, and options that conflict or need a
// companion.
TEST(CommandLine, BadValuesAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // An option name is not swallowed as a value, so "--dt --data-dir somewhere" reports that --dt
  // lacks one, while "--frames -1" does reach the number check. The seed here is one past the
  // largest accepted. The frame count is bounded too: 1e10 seconds in steps of 1e-9 makes 1e19
  // frames, more than a signed 64-bit counter holds (about 9.2e18).
  const Case cases[] = {
      {{"--headles"}, "unknown option '--headles'"},
      {{"-h"}, "unknown option '-h'"},
      {{"Sample"}, "unexpected argument 'Sample'"},
      {{"--frames"}, "--frames needs a value (N)"},
      {{"--frames", "ten"}, "--frames must be a whole number of 0 or more, not 'ten'"},
      {{"--frames", "-1"}, "--frames must be a whole number"},
      {{"--frames", "1.5"}, "--frames must be a whole number"},
      {{"--frames", "99999999999999999999"}, "--frames must be a whole number"},
      {{"--seconds", "-2"}, "--seconds must be a number of 0 or more"},
      {{"--seconds", "inf"}, "--seconds must be a number"},
      {{"--seconds", "1", "--frames", "60"}, "give --seconds or --frames, not both"},
      {{"--dt", "0"}, "--dt must be a number above 0"},
      {{"--dt", "2"}, "--dt must be at most 1 second"},
      {{"--dt", "1/60"}, "--dt must be a number above 0, not '1/60'"},
      {{"--width", "0"}, "--width must be a whole number of pixels above 0"},
      {{"--height", "tall"}, "--height must be a whole number of pixels above 0"},
      {{"--width", "1080.5"}, "--width must be a whole number of pixels"},
      {{"--height", "1e300"}, "--height must be a whole number of pixels above 0, at most 16384"},
      {{"--width", "16385"}, "at most 16384"},
      {{"--at-frame", "2.5"}, "--at-frame must be a whole number"},
      {{"--seed", "1.5"}, "--seed must be a whole number"},
      {{"--seconds", "1e300"}, "more frames than a run can count"},
      {{"--dt", "1e-30"}, "more frames than a run can count"},
      {{"--seconds", "1e10", "--dt", "1e-9"}, "more frames than a run can count"},
      {{"--dt", "--data-dir", "somewhere"}, "--dt needs a value (SECONDS)"},
      {{"--input", "--headless"}, "--input needs a value (FILE)"},
      {{"--seed", "-5"}, "--seed must be a whole number of 0 or more"},
      {{"--seed", "18446744073709551616"}, "--seed must be a whole number"},
      {{"--lang", "de"}, "--lang must be en or ru, not 'de'"},
      {{"--scene", ""}, "--scene must not be empty"},
      {{"--screenshot", "shot.jpg"}, "--screenshot needs a .png file name"},
      {{"--at-frame", "x"}, "--at-frame must be a whole number"},
      {{"--ads", "sometimes"}, "--ads must be off, ready or never-ready"},
      {{"--ad-result", "won"}, "--ad-result must be finished, skipped or failed"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--log"}, "--log needs a value"},
      {{"--level", "0"}, "--level must be a level number of 1 or more, not '0'"},
      {{"--scripts-dir", "out"}, "--scripts-dir, --levels, --random-scripts and --jobs go with --check-levels"},
      {{"--random-scripts", "20"}, "--scripts-dir, --levels, --random-scripts and --jobs go with --check-levels"},
      {{"--check-levels", "--levels", "2-"}, "--levels must be level numbers from 1 and ranges, as in 1-3,15, not '2-'"},
      {{"--check-levels", "--levels", "3-1"}, "--levels must be level numbers from 1 and ranges, as in 1-3,15, not '3-1'"},
      {{"--check-levels", "--levels", "0"}, "--levels must be level numbers from 1 and ranges, as in 1-3,15, not '0'"},
      {{"--check-levels", "--level", "2", "--levels", "3"}, "give --level or --levels, not both"},
      {{"--check-levels", "--jobs", "0"}, "--jobs must be a whole number from 1 to 1024, not '0'"},
      {{"--replay", "r.txt"}, "--replay goes with --headless"},
      {{"--headless", "--replay", "r.txt", "--input", "i.txt"}, "give --replay or --input, not both"},
      {{"--headless", "--replay", "r.txt", "--seconds", "3"}, "stop it early with --frames, not --seconds"},
      {{"--check-levels", "--record", "r.txt"}, "--record does not go with --check-levels"},
      {{"--record", ""}, "--record must not be empty"},
  };
  for (const Case& c : cases) {
    // Needs at least one argument in every row.
    SCOPED_TRACE(c.args.front());
    const CommandLineResult r = ParseCommandLine(c.args);
    ASSERT_FALSE(r.Ok());
    // Matches a fragment, so a row may give just the part of the message that matters, such as "at
    // most 16384". The full error is printed on a mismatch.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

// Add a new option to this list as well, or nothing here checks its help text.
TEST(CommandLine, HelpListsEveryOption) {
  const std::string usage = UsageText();
  for (const char* option : {"--headless", "--scene", "--seconds", "--frames", "--dt", "--width", "--height", "--seed",
                             "--data-dir", "--lang", "--input", "--log", "--trace", "--dump-state", "--asset-dir",
                             "--help", "--fullscreen", "--screenshot", "--at-frame", "--ads", "--ad-result",
                             "--remote-config", "--level", "--check-levels", "--scripts-dir", "--levels",
                             "--random-scripts", "--jobs"}) {
    // The trailing space stops a longer name from standing in for a shorter one: "--levels " does
    // not satisfy a search for "--level ".
    EXPECT_NE(usage.find(std::string(option) + " "), std::string::npos) << option;
    // Only "unknown option" counts as failure. "x" is a bad value for --dt and a stray argument
    // after --headless, but either complaint still shows that the parser knows the option.
    EXPECT_TRUE(ParseCommandLine({option, "x"}).error.find("unknown option") == std::string::npos) << option;
  }
}

}  // namespace
}  // namespace app
