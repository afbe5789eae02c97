// The dialog is modal and no answer leaves the game stuck: while it is up no
// touch reaches the fish, the panels or the pause; whatever the player
// answers, the game goes on from a state it can leave.
#include <gtest/gtest.h>

#include <string>

#include "engine/clock.h"
#include "engine/ui.h"
#include "flow_world.h"
#include "game/pause_request.h"
#include "ui/dialog.h"
#include "ui/pause_panel.h"
#include "ui/restart_panel.h"

namespace {

using flow_testing::FlowWorld;
using flow_testing::StoredPrefs;
using game::GameManager;
using GameState = game::GameManager::GameState;

bool Active(engine::Component* c) { return c->gameObject().ActiveSelf(); }

// The shop refused from the pause panel: play goes on behind the dialog.
void RefuseAPurchase(FlowWorld& w) {
  w.gm().ShowPause();
  w.Tap("UI/Pause Panel/Dynamic Buttons/Helmet");
  ASSERT_TRUE(Active(w.gm().dialog));
  ASSERT_EQ(w.gm().State(), GameState::GAMEPLAY);
}

TEST(FlowDialog, NoTouchGetsPastTheDialog) {
  FlowWorld w;
  GameManager& gm = w.gm();
  RefuseAPurchase(w);
  w.Swipe(false);
  EXPECT_FALSE(w.fish().IsFlying()) << "the fish took a swipe under the dialog";
  w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY) << "the pause button took a tap under the dialog";
  game::RequestPause(*w.runtime);
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY) << "Escape paused under the dialog";
  EXPECT_TRUE(Active(gm.dialog));
  // The answer is taken, and then the fish plays again.
  w.Tap("UI/Dialog/No");
  EXPECT_FALSE(Active(gm.dialog));
  w.Swipe(false);
  EXPECT_TRUE(w.fish().IsFlying());
}

TEST(FlowDialog, EveryAnswerOverAnEndPanelLeavesAWayOn) {
  struct Case {
    const char* name;
    bool win;   // else a death comes while the dialog is up
    bool yes;   // the answer
  } cases[] = {
      {"death, yes", false, true},
      {"death, no", false, false},
      {"win, yes", true, true},
      {"win, no", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWorld w;
    GameManager& gm = w.gm();
    RefuseAPurchase(w);
    if (c.win) {
      game::Player::winDelegate.Raise();
    } else {
      game::Player::deathDelegate.Raise(game::InteractiveObjectType::JUMPER_SIMPLE);
    }
    w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.1);
    const GameState end = c.win ? GameState::WIN_SCREEN : GameState::GAME_OVER_SCREEN;
    ASSERT_EQ(gm.State(), end);
    w.Tap(c.yes ? "UI/Dialog/Yes" : "UI/Dialog/No");
    if (c.yes) {
      ASSERT_EQ(gm.State(), GameState::PAUSE_SCREEN);
      gm.ProcessTouch();  // the pause menu closes
    }
    // Back in the end panel's flow: its tap sets up a level and play goes on.
    EXPECT_EQ(gm.State(), end);
    EXPECT_FLOAT_EQ(w.runtime->clock().TimeScale(), 1.0f);
    EXPECT_FALSE(Active(gm.pausePanel));
    gm.ProcessTouch();
    EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
    EXPECT_FALSE(Active(gm.winPanel));
    EXPECT_FALSE(gm.restartPanel->gameObject().ActiveSelf());
    w.Swipe(false);
    EXPECT_TRUE(w.fish().IsFlying());
  }
}

TEST(FlowDialog, ARefusedSkipAnsweredNoGivesTheFishItsTouchesBack) {
  FlowWorld w(StoredPrefs({{"WORMS_AMOUNT", 300}}));
  GameManager& gm = w.gm();
  w.Play("L");
  w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.1);
  ASSERT_EQ(gm.State(), GameState::GAME_OVER_SCREEN);
  w.Tap("UI/Restart Panel/Skip Level");
  ASSERT_TRUE(Active(gm.dialog));
  w.Tap("UI/Dialog/No");
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  w.Swipe(false);
  EXPECT_TRUE(w.fish().IsFlying());
}

TEST(FlowDialog, AWinAfterAPauseOnTheLastLevelStoresNoIndexPastTheLevels) {
  FlowWorld w(StoredPrefs({{"CURRENT_LEVEL_V2", 4}, {"MAX_LEVEL", 4}}));
  GameManager& gm = w.gm();
  game::Player::winDelegate.Raise();
  gm.ShowPause();
  gm.ProcessTouch();
  ASSERT_EQ(gm.State(), GameState::GAMEPLAY);
  game::Player::winDelegate.Raise();
  EXPECT_EQ(w.Pref("CURRENT_LEVEL_V2"), 4);
  EXPECT_EQ(w.Pref("MAX_LEVEL"), 4);
}

}  // namespace
