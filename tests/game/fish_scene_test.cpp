// The fish test scene played by touches from start to end: jumps, landings,
// the next previews, a death and a win.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio_source.h"
#include "engine/input_script.h"
#include "engine/log.h"
#include "fish_world.h"
#include "game/state_dump.h"
#include "level/cannon_controller.h"

namespace {

using fish_testing::FishWorld;
using game::InteractiveObjectType;
using game::Player;

// Script names are appended directly, so the trailing slash is required.
const std::string kScripts = std::string(LEAPFIN_TEST_DIR) + "/game/data/";
constexpr double kDt = 1.0 / 60;

// Plays an input script on the loaded scene until game time `until`,
// calling `at` once at each of the given moments.
void Play(FishWorld& world, const std::string& script, double until,
          const std::vector<std::pair<double, std::function<void()>>>& checks = {}) {
  engine::ScriptPlayer player(engine::LoadInputScript(kScripts + script));
  // Checks run after the first frame that reaches their time, so they see the state up to one
  // frame (1/60 s) late. They are taken in list order: the times must ascend, and a check later
  // than the last frame stepped is silently left out.
  std::size_t next = 0;
  while (world.runtime->clock().NowPrecise() < until) {
    // The script gets its turn before the step, so its input belongs to the same frame.
    player.BeforeFrame(*world.runtime, kDt);
    world.runtime->Step(kDt);
    while (next < checks.size() && world.runtime->clock().NowPrecise() >= checks[next].first) checks[next++].second();
  }
}

// Dumps the state afresh on each call, so the result is a snapshot; ask again after stepping to
// see changes.
nlohmann::json PlayerState(FishWorld& world) { return game::DumpState(*world.runtime)["player"]; }

// A failed size check returns from this helper only, and the calling test runs on. The check comes
// first because indexing a const JSON array past its end is undefined.
void ExpectAt(const nlohmann::json& position, engine::Vec3 expected) {
  ASSERT_EQ(position.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(position[static_cast<std::size_t>(i)].get<float>(), expected[i], 1e-4f);
}

TEST(FishScene, TwoSwipesLeftLandOnTheLeftJumperThenOnTheUrchin) {
  FishWorld world;
  world.runtime->LoadScene("FishTest");
  std::vector<InteractiveObjectType> deaths;
  // Subscribe after the world is built: its constructor clears the static delegates, which would
  // drop an earlier subscription.
  Player::deathDelegate.Subscribe([&](InteractiveObjectType cause) { deaths.push_back(cause); });
  Play(world, "fish_dies.txt", 4.5,
       {{0.3, [&] {
           const auto state = PlayerState(world);
           EXPECT_EQ(state["current"], "Jumper Start");
           ExpectAt(state["position"], {0, 0.6f, 0});
           EXPECT_EQ(Player::_singleton->FlyController()->CurrentTrackAmount(), 2);
         }},
        {0.8, [&] { EXPECT_TRUE(PlayerState(world)["isFlying"].get<bool>()); }},
        {2.0, [&] {
           const auto state = PlayerState(world);
           EXPECT_EQ(state["current"], "Jumper Left");
           EXPECT_FALSE(state["isFlying"].get<bool>());
           ExpectAt(state["position"], {-4, 1.1f, 0});
           // The next preview: two tracks from the new jumper, dots on their arcs.
           const game::FlyComponent* fly = Player::_singleton->FlyController();
           EXPECT_EQ(fly->CurrentTrackAmount(), 2);
           EXPECT_TRUE(fly->Dot(1, 3)->ActiveSelf());
           EXPECT_NE(fly->Dot(1, 3)->Position(), game::FlyComponent::FAR_FAR_AWAY);
           EXPECT_TRUE(deaths.empty());
         }}});
  const auto state = PlayerState(world);
  EXPECT_EQ(state["current"], "Death");
  EXPECT_FALSE(state["isAlive"].get<bool>());
  EXPECT_FALSE(state["isFlying"].get<bool>());
  EXPECT_FALSE(state["helmetActive"].get<bool>());
  EXPECT_EQ(state["lifes"], 0);
  // Two jumps of 4 to the left: x goes 0, -4, -8.
  ExpectAt(state["position"], {-8, -0.2f, 0});
  // Comparing the whole list checks the cause and also that the death was raised just once.
  EXPECT_EQ(deaths, (std::vector<InteractiveObjectType>{InteractiveObjectType::DEATH}));
  const engine::Log& log = world.runtime->log();
  EXPECT_TRUE(log.Contains("Phase: Began"));
  EXPECT_TRUE(log.Contains("Phase: Moved"));
  EXPECT_TRUE(log.Contains("Phase: Ended"));
}

TEST(FishScene, ACannonAimedByTwoTapsAndFiredByAHoldReachesTheFinish) {
  FishWorld world;
  world.runtime->LoadScene("FishTest");
  int wins = 0;
  Player::winDelegate.Subscribe([&] { ++wins; });
  auto* cannon = world.scene().FindPath("Level/Cannon")->GetComponent<game::InteractiveObject>();
  auto* barrel = world.scene().FindPath("Level/Cannon")->GetComponent<game::CannonController>();
  Play(world, "fish_wins.txt", 7.0,
       {{3.2, [&] {
           EXPECT_EQ(PlayerState(world)["current"], "Cannon");
           EXPECT_EQ(Player::_singleton->FlyController()->CurrentTrackAmount(), 1);
         }},
        {4.3, [&] {
           // The aim is checked before the shot: by 4.3 s both taps have turned the barrel, and by
           // 5.3 s the hold has fired it.
           EXPECT_EQ(cannon->nextIndex, 2);
           EXPECT_EQ(barrel->Direction(), game::CannonController::CannonDirection::RIGHT);
         }},
        {5.3, [&] { EXPECT_TRUE(PlayerState(world)["isFlying"].get<bool>()); }}});
  const auto state = PlayerState(world);
  EXPECT_EQ(state["current"], "Finish");
  // A win ends with isAlive false too, so this flag can't tell it from a death; the current object
  // and the win count do.
  EXPECT_FALSE(state["isAlive"].get<bool>());
  ExpectAt(state["position"], {12.5f, 1.8f, 0});
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(Player::_singleton->processTouchesHere);
  const auto* audio = Player::_singleton->gameObject().GetComponent<engine::AudioSource>();
  ASSERT_NE(audio->LastPlayed(), nullptr);
  EXPECT_EQ(audio->LastPlayed()->name, "aquarium");
}

// The same runs through the game's own headless runner, once it is built.
std::string Slurp(const std::filesystem::path& file) {
  // A file that can't be opened yields an empty string. Parsing that as JSON throws, so a missing
  // state dump fails the test.
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FishScene, TheHeadlessRunnerPlaysTheSameRuns) {
  const std::string binary = LEAPFIN_BINARY;
  // Asking for the help text probes for a usable runner: a non-zero result, as from a missing
  // binary, skips the test instead of failing it. The quotes keep a path with spaces in one piece.
  if (std::system(("\"" + binary + "\" --help > /dev/null 2>&1").c_str()) != 0) GTEST_SKIP() << "no runner at " << binary;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("leapfin-fish-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  struct Run {
    const char* script;
    const char* seconds;
    const char* current;
  };
  // The lengths match the in-process runs, 4.5 and 7 s. Both runs write the same two files, which
  // works because each is read before the next run starts.
  for (const Run& run : {Run{"fish_dies.txt", "4.5", "Death"}, Run{"fish_wins.txt", "7", "Finish"}}) {
    SCOPED_TRACE(run.script);
    const auto state = dir / "state.json";
    const auto log = dir / "log.txt";
    const std::string command = "\"" + binary + "\" --headless --scene FishTest --seconds " + run.seconds +
                                " --input \"" + kScripts + run.script + "\" --dump-state \"" + state.string() +
                                "\" --log \"" + log.string() + "\" --data-dir \"" + dir.string() + "\"";
    // Stops before the files are read when the runner fails, so the second run can't be judged by
    // what the first one left behind.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto dumped = nlohmann::json::parse(Slurp(state));
    EXPECT_EQ(dumped["scene"], "FishTest");
    EXPECT_EQ(dumped["player"]["current"], run.current);
    EXPECT_FALSE(dumped["player"]["isAlive"].get<bool>());
    EXPECT_FALSE(dumped["player"]["isFlying"].get<bool>());
    const std::string text = Slurp(log);
    EXPECT_NE(text.find("Phase: Began"), std::string::npos);
    EXPECT_NE(text.find("Phase: Ended"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
