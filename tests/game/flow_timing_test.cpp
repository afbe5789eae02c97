// Frame-exact timing of the end panels, and what Escape, putting the game
// away and the pause button do in each state of play.
#include <gtest/gtest.h>

#include <string>

#include "engine/clock.h"
#include "engine/ui.h"
#include "flow_world.h"
#include "game/pause_request.h"
#include "ui/onscreen_panel.h"

namespace {

using flow_testing::FlowWorld;
using flow_testing::WorldOptions;
using game::GameManager;
using GameState = game::GameManager::GameState;

// The panel comes in the first frame strictly more than 1.5 s after the win
// or the death: not one frame earlier (a 1.45 s wait), not one later.
TEST(FlowTiming, EndPanelsComeOnTheFirstFrameStrictlyPastTheDelay) {
  struct Case {
    const char* name;
    bool win;
    GameState waiting, after;
  } cases[] = {
      {"win", true, GameState::PLAYER_IS_WON, GameState::WIN_SCREEN},
      {"death", false, GameState::PLAYER_IS_DEAD, GameState::GAME_OVER_SCREEN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWorld w;
    GameManager& gm = w.gm();
    w.StepSeconds(0.37);  // an event at an uneven time
    if (c.win) {
      game::Player::winDelegate.Raise();
    } else {
      game::Player::deathDelegate.Raise(game::InteractiveObjectType::DEATH);
    }
    const float event = w.Now();
    ASSERT_EQ(gm.State(), c.waiting);
    float before = event;
    while (gm.State() == c.waiting && w.Now() < event + 3) {
      before = w.Now();
      w.Step();
    }
    ASSERT_EQ(gm.State(), c.after);
    EXPECT_GT(w.Now() - event, GameManager::DELAY_AFTER_EVENT) << "the panel came too early";
    EXPECT_LE(before - event, GameManager::DELAY_AFTER_EVENT) << "the panel came a frame late";
  }
}

// Escape and putting the game away pause only in play; the pause button
// follows the game's own rule (refused after a death) while the HUD shows it
// (behind the end panels and the ad it is hidden).
TEST(FlowTiming, EscapeAndFocusLossPauseOnlyInPlayThePauseButtonByTheGamesRule) {
  enum class At { Gameplay, Won, Dead, WinScreen, GameOver, Ad };
  struct Case {
    const char* name;
    At at;
    GameState state;
    GameState afterButton;  // the state itself: no button to tap
  } cases[] = {
      {"play", At::Gameplay, GameState::GAMEPLAY, GameState::PAUSE_SCREEN},
      {"a win's delay", At::Won, GameState::PLAYER_IS_WON, GameState::PAUSE_SCREEN},
      {"a death's delay", At::Dead, GameState::PLAYER_IS_DEAD, GameState::PLAYER_IS_DEAD},
      {"the win panel", At::WinScreen, GameState::WIN_SCREEN, GameState::WIN_SCREEN},
      {"the restart panel", At::GameOver, GameState::GAME_OVER_SCREEN, GameState::GAME_OVER_SCREEN},
      {"an interstitial", At::Ad, GameState::AD_SHOWS, GameState::AD_SHOWS},
  };
  for (const auto& c : cases) {
    for (bool escape : {true, false}) {
      if (!escape && c.afterButton == c.state && c.at != At::Dead) continue;
      SCOPED_TRACE(std::string(c.name) + (escape ? ", Escape or focus loss" : ", the pause button"));
      WorldOptions options;
      options.withAds = c.at == At::Ad;
      options.deathsBeforeAd = c.at == At::Ad ? 0 : 1000;
      FlowWorld w(options);
      GameManager& gm = w.gm();
      w.StepSeconds(1.0);
      if (c.at == At::Won || c.at == At::WinScreen) game::Player::winDelegate.Raise();
      if (c.at == At::Dead || c.at == At::GameOver || c.at == At::Ad)
        game::Player::deathDelegate.Raise(game::InteractiveObjectType::DEATH);
      if (c.at == At::WinScreen || c.at == At::GameOver || c.at == At::Ad) w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.1);
      ASSERT_EQ(gm.State(), c.state);
      if (escape) {
        game::RequestPause(*w.runtime);
        w.Step();
        EXPECT_EQ(gm.State(), c.state == GameState::GAMEPLAY ? GameState::PAUSE_SCREEN : c.state);
      } else {
        w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
        EXPECT_EQ(gm.State(), c.afterButton);
      }
      if (gm.State() != GameState::PAUSE_SCREEN) {
        EXPECT_FLOAT_EQ(w.runtime->clock().TimeScale(), 1.0f);
      }
    }
  }
}

}  // namespace
