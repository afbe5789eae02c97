#include "app/frame_step.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../game/flow_world.h"
#include "app/launch.h"
#include "engine/input_script.h"

namespace app {
namespace {

using flow_testing::FlowWorld;
using game::GameState;

// Every way out of play reaches the pause panel by the same road, whichever
// front end saw it: Escape in the window, `key escape` in a script, the game
// put away. None of them cuts into a flight.
TEST(FrameStep, EscapeAndPuttingAwayPauseAsThePauseButtonDoes) {
  enum class Way { WindowKey, ScriptKey, PutAway, OtherKey };
  struct Case {
    const char* what;
    Way way;
    bool flying;
    GameState want;
  };
  const Case cases[] = {
      {"escape in the window", Way::WindowKey, false, GameState::PAUSE_SCREEN},
      {"key escape in a script", Way::ScriptKey, false, GameState::PAUSE_SCREEN},
      {"the page hidden", Way::PutAway, false, GameState::PAUSE_SCREEN},
      {"another key", Way::OtherKey, false, GameState::GAMEPLAY},
      {"escape in the window, in the air", Way::WindowKey, true, GameState::GAMEPLAY},
      {"key escape in a script, in the air", Way::ScriptKey, true, GameState::GAMEPLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlowWorld world;
    world.gm().ShowGameplay();
    world.Step();
    if (c.flying) {
      world.Swipe(false);
      ASSERT_TRUE(world.fish().IsFlying());
    }
    std::optional<engine::InputScript> script;
    if (c.way == Way::ScriptKey) script = engine::ParseInputScript("0 key escape\n", "pause.txt");
    FrameStep step(*world.runtime, std::move(script));
    if (c.way == Way::WindowKey) world.runtime->PressKey("escape");
    if (c.way == Way::OtherKey) world.runtime->PressKey("c");
    step.Run(FlowWorld::kFrame, c.way == Way::PutAway);
    EXPECT_EQ(world.gm().State(), c.want);
    EXPECT_EQ(world.runtime->clock().TimeScale(), c.want == GameState::PAUSE_SCREEN ? 0.0f : 1.0f);
    // The key still reaches the game as a key of that frame.
    if (c.way == Way::WindowKey || c.way == Way::ScriptKey) {
      EXPECT_TRUE(world.runtime->input().KeyPressed("escape"));
    }
  }
}

// A script's trace lines carry the frame that saw the event; its problems
// become the run's exit code.
TEST(FrameStep, ScriptLinesAreTracedInTheirFrameAndProblemsFailTheRun) {
  FlowWorld world;
  world.runtime->tracing = true;
  FrameStep step(*world.runtime,
                 engine::ParseInputScript("0 ad-close\n0 press No/Such Button\n", "script.txt"));
  step.Run(FlowWorld::kFrame);
  std::string log;
  for (const std::string& line : world.runtime->log().Captured()) log += line + "\n";
  EXPECT_NE(log.find("input: ad-close with no ad on screen"), std::string::npos) << log;
  ASSERT_EQ(step.ScriptErrors().size(), 1u);
  EXPECT_NE(step.ScriptErrors()[0].find("script.txt:2: press: no object at 'No/Such Button'"), std::string::npos);
  EXPECT_EQ(FinalExitCode(step, "-", kExitOk), kExitError);
  EXPECT_EQ(FinalExitCode(FrameStep(*world.runtime, std::nullopt), "-", kExitOk), kExitOk);
}

}  // namespace
}  // namespace app
