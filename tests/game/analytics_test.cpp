/*
 * Checks how the analytics helper counts deaths and how the local service stores events. The
 * helper passes events to the service of its runtime, which keeps the latest ones in memory and
 * appends each as a line of JSON to a file, when it has one it can write. The helper carries the
 * death count from one event to the next, so the order of IncrementDeaths and Win decides what a
 * win reports. Trouble with the file costs the written lines, while the events in memory are still
 * kept.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics_service.h"
#include "engine/services_setup.h"
#include "game/analytics_helper.h"
#include "world/const.h"
#include "ui_support.h"

using game::AnalyticsHelper;
using game::Const;

namespace {

// A file that is missing gives an empty list. A line that is not valid JSON, even an empty one,
// makes parse throw and so fails the test.
std::vector<nlohmann::json> Lines(const std::string& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// A braced list of pairs that each begin with a string becomes a JSON object, which is the shape
// of a line in the log.
nlohmann::json Event(const std::string& name, nlohmann::json params) { return {{"event", name}, {"params", params}}; }

TEST(AnalyticsTest, DeathsCountAcrossRestartsUntilAWinReportsThem) {
  ui_testing::ScratchDir dir;
  ui_testing::UiWorld world(dir.Path());
  engine::InstallLocalServices(*world.runtime, {});
  AnalyticsHelper* analytics = AnalyticsHelper::Instance(*world.runtime);
  ASSERT_NE(analytics, nullptr);

  // Level 4 (index 3): two deaths, each followed by a restart, then the win.
  analytics->FireEvent(Const::LOAD_LEVEL_EVENT, Const::LEVEL_INDEX, 3);
  // Counts in memory only: the expected list below has no event for it. Loading the level again
  // leaves the count as it is.
  analytics->IncrementDeaths();
  analytics->FireEvent(Const::LOAD_LEVEL_EVENT, Const::LEVEL_INDEX, 3);
  analytics->IncrementDeaths();
  analytics->FireEvent(Const::LOAD_LEVEL_EVENT, Const::LEVEL_INDEX, 3);
  // Win takes the level's number, not its index, and reports it under the same key: "level_index"
  // is 3 in the load events and 4 in the win.
  analytics->Win(4);
  // The next level is won without a death.
  analytics->FireEvent(Const::LOAD_LEVEL_EVENT, Const::LEVEL_INDEX, 4);
  // The previous win set the count back, hence 0 deaths here and not 2 again.
  analytics->Win(5);

  const nlohmann::json load3 = Event("load_level", {{"level_index", 3}});
  const std::vector<nlohmann::json> expected = {load3,
                                                load3,
                                                load3,
                                                Event("deaths_for_level", {{"level_index", 4}, {"deaths", 2}}),
                                                Event("load_level", {{"level_index", 4}}),
                                                Event("deaths_for_level", {{"level_index", 5}, {"deaths", 0}})};
  EXPECT_EQ(Lines(dir.File("analytics.jsonl")), expected);

  const auto& recent = static_cast<engine::LocalAnalyticsService*>(world.runtime->services().analytics)->Recent();
  ASSERT_EQ(recent.size(), expected.size());
  // The three loads take places 0 to 2, so the first win is at 3.
  EXPECT_EQ(recent[3].name, "deaths_for_level");
  EXPECT_EQ(recent[3].params, (engine::EventParams{{"level_index", 4}, {"deaths", 2}}));
}

TEST(AnalyticsTest, TheGameGetsOneHelperPerRun) {
  {
    ui_testing::UiWorld world;
    AnalyticsHelper* first = AnalyticsHelper::Instance(*world.runtime);
    ASSERT_NE(first, nullptr);
    // The second request gives null, not the existing helper, so whoever asks first has to keep
    // the pointer.
    EXPECT_EQ(AnalyticsHelper::Instance(*world.runtime), nullptr);
    EXPECT_TRUE(
        world.Logged("AnalyticsHelper: Trying to create the second instance of AnalyticsHelper is not a good idea."));
  }
  // The helper ended with its run; the next run has its own.
  ui_testing::UiWorld next;
  EXPECT_NE(AnalyticsHelper::Instance(*next.runtime), nullptr);
}

TEST(AnalyticsTest, WithoutADataFolderOrAServiceNothingIsWritten) {
  {
    ui_testing::UiWorld world;
    engine::InstallLocalServices(*world.runtime, {});
    AnalyticsHelper* analytics = AnalyticsHelper::Instance(*world.runtime);
    analytics->Win(1);
    const auto* service = static_cast<engine::LocalAnalyticsService*>(world.runtime->services().analytics);
    // A world made without a folder leaves the service without a path; the event is still found in
    // memory.
    EXPECT_TRUE(service->Path().empty());
    EXPECT_EQ(service->Recent().size(), 1u);
  }
  // No service at all: the count still starts over at a win.
  ui_testing::UiWorld bare;
  AnalyticsHelper* analytics = AnalyticsHelper::Instance(*bare.runtime);
  // Brings the count to 1, so that the 0 checked below is the work of Win and not the starting
  // value.
  analytics->IncrementDeaths();
  analytics->Win(1);
  EXPECT_EQ(analytics->DeathsBeforeWinInLevel(), 0);
}

TEST(AnalyticsTest, TheServiceKeepsTheLatestEventsAndSaysOnceWhenItCannotWrite) {
  ui_testing::ScratchDir dir;
  engine::Log log;
  log.Capture(true);
  // The folder "missing" is never created, so the file cannot be opened for any of the events.
  engine::LocalAnalyticsService service(dir.File("missing/analytics.jsonl"), log);
  // Five events more than are kept, numbered from 0: numbers 0 to 4 fall out and the oldest one
  // left is 5.
  for (int i = 0; i < static_cast<int>(engine::LocalAnalyticsService::kKept) + 5; ++i)
    service.CustomEvent("e", {{"i", i}});
  EXPECT_EQ(service.Recent().size(), engine::LocalAnalyticsService::kKept);
  EXPECT_EQ(service.Recent().front().params.at("i"), 5);
  std::size_t errors = 0;
  // Adds 1 for each line with the message; many failed writes must leave just one.
  for (const auto& line : log.Captured()) errors += line.find("Analytics: cannot open") != std::string::npos;
  EXPECT_EQ(errors, 1u);
}

// The analytics log is appended to only as a regular file of the data
// folder: a link is not followed out of it, and a FIFO (whose opening would
// wait for a reader for ever) is refused at once; the game goes on.
TEST(AnalyticsTest, TheLogIsWrittenOnlyAsARegularFile) {
  struct Case {
    const char* name;
    // Puts something other than a regular file at the path of the log; outside is the file a link
    // can point to.
    std::function<void(const std::string& path, const std::string& outside)> plant;
    const char* why;
  };
  const Case cases[] = {
      {"a link", [](const std::string& path, const std::string& outside) { std::filesystem::create_symlink(outside, path); },
       "is a link, not a regular file"},
      {"a FIFO", [](const std::string& path, const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "is not a regular file"},
      {"a folder", [](const std::string& path, const std::string&) { std::filesystem::create_directory(path); },
       "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so what one case plants cannot get in the way of the next.
    ui_testing::ScratchDir dir;
    const std::string path = dir.File("analytics.jsonl"), outside = dir.File("outside.txt");
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the service runs.
    std::ofstream(outside) << "kept\n";
    // A failed ASSERT inside the function ends that function only; the case itself carries on.
    c.plant(path, outside);
    engine::Log log;
    log.Capture(true);
    engine::LocalAnalyticsService service(path, log);
    service.CustomEvent("e", {{"i", 1}});
    EXPECT_TRUE(log.Contains("Analytics: cannot open " + path + ": " + c.why));
    EXPECT_EQ(service.Recent().size(), 1u);
    std::ifstream in(outside);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Had the link been followed, the event's line would stand after "kept".
    EXPECT_EQ(text, "kept\n");
  }
}

}  // namespace
