#include "app/frame_step.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../game/flow_world.h"
#include "app/launch.h"
#include "engine/clock.h"
#include "engine/input_script.h"
#include "engine/ui.h"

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

// The "Level N" cover waits on game time, which a pause stops: a pause at
// any frame of the cover, by any way, takes the cover down with it, and the
// cover never comes back over the menu or after it.
TEST(FrameStep, APauseAtAnyFrameOfTheLevelCoverTakesTheCoverDown) {
  enum class Way { Escape, PauseButton, PutAway };
  for (const Way way : {Way::Escape, Way::PauseButton, Way::PutAway}) {
    FlowWorld world;
    game::GameManager& gm = world.gm();
    FrameStep step(*world.runtime, std::nullopt);
    engine::GameObject& cover = *gm.loadingPanel;
    int coverFrames = 0;
    for (int frame = 0;; ++frame) {
      SCOPED_TRACE((way == Way::Escape ? "escape, frame " : way == Way::PauseButton ? "the pause button, frame "
                                                                                     : "put away, frame ") +
                   std::to_string(frame));
      gm.RestartCurrentLevel();
      for (int i = 0; i < frame && cover.ActiveSelf(); ++i) step.Run(FlowWorld::kFrame);
      if (!cover.ActiveSelf()) break;  // past the cover's last frame
      ++coverFrames;
      if (way == Way::PauseButton) {
        world.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
      } else {
        if (way == Way::Escape) world.runtime->PressKey("escape");
        step.Run(FlowWorld::kFrame, way == Way::PutAway);
      }
      ASSERT_EQ(gm.State(), GameState::PAUSE_SCREEN);
      EXPECT_FALSE(cover.ActiveSelf()) << "the cover is over the pause menu";
      for (int i = 0; i < 60; ++i) step.Run(FlowWorld::kFrame);
      EXPECT_FALSE(cover.ActiveSelf());
      world.Tap("UI/Pause Panel/Game Title");
      ASSERT_EQ(gm.State(), GameState::GAMEPLAY);
      for (int i = 0; i < 30; ++i) step.Run(FlowWorld::kFrame);
      EXPECT_FALSE(cover.ActiveSelf()) << "the cover came back after the pause";
    }
    EXPECT_GE(coverFrames, 17) << "the cover lasts 0.3 s";
  }
}

// Putting the game away while it may not pause (the fish in flight, a
// dialog up, a death's or a win's delay) is kept: the game pauses at the
// first frame at which it may, or stands still by itself on the panel that
// follows; a put-away it can act on at once pauses at once. Once spent it
// pauses nothing later.
TEST(FrameStep, APutAwayIsKeptUntilTheGameMayPause) {
  enum class At { Play, Flight, Dialog, DeathDelay, WinDelay, Tutorial, Paused };
  struct Case {
    const char* what;
    At at;
    GameState right;  // just after the put-away
    GameState later;  // once what held the pause back has passed
  };
  const Case cases[] = {
      {"in play", At::Play, GameState::PAUSE_SCREEN, GameState::PAUSE_SCREEN},
      {"in flight", At::Flight, GameState::GAMEPLAY, GameState::PAUSE_SCREEN},
      {"with the dialog up", At::Dialog, GameState::GAMEPLAY, GameState::PAUSE_SCREEN},
      {"in a death's delay", At::DeathDelay, GameState::PLAYER_IS_DEAD, GameState::GAME_OVER_SCREEN},
      {"in a win's delay", At::WinDelay, GameState::PLAYER_IS_WON, GameState::WIN_SCREEN},
      {"on a tutorial's tip", At::Tutorial, GameState::TUTORIAL, GameState::TUTORIAL},
      {"paused", At::Paused, GameState::PAUSE_SCREEN, GameState::PAUSE_SCREEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlowWorld world;
    game::GameManager& gm = world.gm();
    FrameStep step(*world.runtime, std::nullopt);
    world.StepSeconds(0.5);
    switch (c.at) {
      case At::Play:
        break;
      case At::Flight:
        world.Swipe(false);
        ASSERT_TRUE(world.fish().IsFlying());
        break;
      case At::Dialog:
        // Skip Level from the pause panel with too few worms: play goes on
        // behind the dialog.
        gm.ShowPause();
        world.Tap("UI/Pause Panel/Dynamic Buttons/Skip Level");
        ASSERT_TRUE(gm.dialog->gameObject().ActiveSelf());
        ASSERT_EQ(gm.State(), GameState::GAMEPLAY);
        break;
      case At::DeathDelay:
        game::Player::deathDelegate.Raise(game::InteractiveObjectType::DEATH);
        break;
      case At::WinDelay:
        game::Player::winDelegate.Raise();
        break;
      case At::Tutorial:
        gm.ShowTutorial();
        break;
      case At::Paused:
        gm.ShowPause();
        break;
    }
    step.Run(FlowWorld::kFrame, true);
    EXPECT_EQ(gm.State(), c.right);

    // What held the pause back passes: the landing, the dialog's answer, the delay.
    if (c.at == At::Flight) {
      int frames = 0;
      while (world.fish().IsFlying() && frames < 600) {
        EXPECT_EQ(gm.State(), GameState::GAMEPLAY) << "paused in the air";
        step.Run(FlowWorld::kFrame);
        ++frames;
      }
      // The landing frame itself ends paused.
      EXPECT_EQ(gm.State(), GameState::PAUSE_SCREEN);
      EXPECT_FALSE(world.fish().IsFlying());
    }
    if (c.at == At::Dialog) {
      world.Tap("UI/Dialog/No");
      step.Run(FlowWorld::kFrame);
    }
    for (int i = 0; i < 120; ++i) step.Run(FlowWorld::kFrame);
    EXPECT_EQ(gm.State(), c.later);
    EXPECT_EQ(world.runtime->clock().TimeScale(), c.later == GameState::PAUSE_SCREEN ? 0.0f : 1.0f);

    // Spent: the play that follows the player's own tap is not paused.
    if (c.later != GameState::PAUSE_SCREEN) {
      gm.ProcessTouch();
      ASSERT_EQ(gm.State(), GameState::GAMEPLAY);
      for (int i = 0; i < 60; ++i) step.Run(FlowWorld::kFrame);
      EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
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
