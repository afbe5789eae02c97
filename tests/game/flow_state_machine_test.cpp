// The game's state machine: deaths, wins, pause, tutorial, ads and taps on
// the panels, each in the states where they matter.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "engine/clock.h"
#include "flow_world.h"
#include "game/analytics_helper.h"
#include "player/helmet.h"
#include "ui/onscreen_panel.h"

namespace {

using flow_testing::FlowWorld;
using flow_testing::WorldOptions;
using game::GameManager;
using game::InteractiveObjectType;
using GameState = game::GameManager::GameState;

constexpr float kDelay = GameManager::DELAY_AFTER_EVENT;

void Die(InteractiveObjectType cause = InteractiveObjectType::DEATH) { game::Player::deathDelegate.Raise(cause); }
void Win() { game::Player::winDelegate.Raise(); }

bool Active(engine::Component* c) { return c->gameObject().ActiveSelf(); }

TEST(FlowStateMachine, DeathWaitsBeforeTheRestartPanelAndATapRestarts) {
  FlowWorld w;
  GameManager& gm = w.gm();
  w.Play("L");  // level 1: a left swipe lands on a death
  ASSERT_EQ(gm.State(), GameState::PLAYER_IS_DEAD);
  w.StepSeconds(kDelay - 0.1);
  EXPECT_EQ(gm.State(), GameState::PLAYER_IS_DEAD);
  EXPECT_FALSE(Active(gm.restartPanel));
  // Taps on the panels do nothing during the delay.
  gm.ProcessTouch();
  EXPECT_EQ(gm.State(), GameState::PLAYER_IS_DEAD);

  w.StepSeconds(0.2);
  EXPECT_EQ(gm.State(), GameState::GAME_OVER_SCREEN);
  EXPECT_TRUE(Active(gm.restartPanel));
  EXPECT_FALSE(Active(gm.onscreenPanel));

  engine::GameObject* old = gm.CurrentLevelObject();
  w.Tap("UI/Restart Panel/Card");
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_FALSE(Active(gm.restartPanel));
  EXPECT_NE(gm.CurrentLevelObject(), old);
  EXPECT_TRUE(w.fish().IsAlive());
  EXPECT_TRUE(w.fish().processTouchesHere);
}

TEST(FlowStateMachine, ASecondDeathRestartsTheDelay) {
  FlowWorld w;
  GameManager& gm = w.gm();
  Die();
  w.StepSeconds(1.0);
  Die();
  w.StepSeconds(1.0);
  EXPECT_EQ(gm.State(), GameState::PLAYER_IS_DEAD);
  w.StepSeconds(0.6);
  EXPECT_EQ(gm.State(), GameState::GAME_OVER_SCREEN);
}

TEST(FlowStateMachine, TheHelmetKeepsOutEveryDeathButALethalObject) {
  FlowWorld w;
  GameManager& gm = w.gm();
  w.fish().ActivateHelmet();
  Die(InteractiveObjectType::JUMPER_BOMB);
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  // The fish's own handler runs first and takes the helmet off for a lethal
  // object, so the game manager sees the death.
  Die(InteractiveObjectType::DEATH);
  EXPECT_EQ(gm.State(), GameState::PLAYER_IS_DEAD);
  EXPECT_FALSE(w.fish().helmet->IsActive());
  // The win that follows comes on the restarted level (a dead fish wins nothing).
  w.StepSeconds(kDelay + 0.1);
  gm.ProcessTouch();
  Win();
  const auto* won = w.LastEvent("deaths_for_level");
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(won->params.at("deaths"), 1) << "the ignored death must not be counted";
}

TEST(FlowStateMachine, WinPaysTheCansShowsThePanelAndATapLoadsTheNextLevel) {
  FlowWorld w;
  GameManager& gm = w.gm();
  game::GameManager::collectWormDelegate.Raise();
  game::GameManager::collectWormDelegate.Raise();
  Win();
  EXPECT_EQ(gm.State(), GameState::PLAYER_IS_WON);
  EXPECT_EQ(gm.currentLevelIndex, 1);
  EXPECT_FALSE(w.fish().processTouchesHere);
  EXPECT_TRUE(w.runtime->log().Contains("Player won in Game Manager. Level: 1"));
  w.StepSeconds(kDelay - 0.1);
  EXPECT_FALSE(Active(gm.winPanel));
  EXPECT_EQ(w.hud().wormsCount, 0);

  w.StepSeconds(0.2);
  EXPECT_EQ(gm.State(), GameState::WIN_SCREEN);
  EXPECT_TRUE(Active(gm.winPanel));
  EXPECT_FALSE(Active(gm.onscreenPanel));
  EXPECT_EQ(w.hud().wormsCount, 2 * gm.PriceForCan());
  EXPECT_EQ(w.Find("UI/Win Panel/Worms Counter/Worms").GetComponent<engine::Text>()->text, "+100*");

  w.Tap("UI/Win Panel/Card");
  EXPECT_FALSE(Active(gm.winPanel));
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_EQ(gm.CurrentLevelObject()->Name(), "Level 2");
}

TEST(FlowStateMachine, ADeathBeforeTheWinPanelTurnsTheWinIntoADeath) {
  FlowWorld w;
  GameManager& gm = w.gm();
  Win();
  w.StepSeconds(0.5);
  Die();
  w.StepSeconds(kDelay + 0.1);
  EXPECT_EQ(gm.State(), GameState::GAME_OVER_SCREEN);
  EXPECT_FALSE(Active(gm.winPanel));
  EXPECT_EQ(w.hud().wormsCount, 0);
  // The index had already moved on and been stored: the restart plays the next level.
  EXPECT_EQ(gm.currentLevelIndex, 1);
  gm.ProcessTouch();
  EXPECT_EQ(gm.CurrentLevelObject()->Name(), "Level 2");
}

// Once the fish is dead the level is lost, whatever still reports a win: a
// harpoon arrow in flight that beats the boss after the fish's last life, a
// fish killed on its arc that flies on and lands on the finish.
TEST(FlowStateMachine, ADeadFishNeverWins) {
  enum class Path { BossBeatenAfterTheLastLife, KilledOnTheWayToTheFinish };
  for (const Path path : {Path::BossBeatenAfterTheLastLife, Path::KilledOnTheWayToTheFinish}) {
    SCOPED_TRACE(path == Path::BossBeatenAfterTheLastLife ? "boss" : "finish");
    FlowWorld w;
    GameManager& gm = w.gm();
    w.runtime->tracing = true;
    game::Boss* boss = nullptr;
    if (path == Path::BossBeatenAfterTheLastLife) {
      gm.LoadLevelFromUI(w.AddTestLevel("boss_level.json"));
      boss = w.LevelObject("Boss")->GetComponent<game::Boss>();
      ASSERT_NE(boss, nullptr);
      // Hurts more than the hurt delay apart wear the three lives away; the
      // fourth kills.
      for (int i = 0; i < 8 && gm.State() != GameState::PLAYER_IS_DEAD; ++i) {
        w.StepSeconds(game::Player::HURT_DELAY + 0.1);
        game::Player::hurtDelegate.Raise();
      }
      ASSERT_EQ(gm.State(), GameState::PLAYER_IS_DEAD);
      // The arrows still in flight strike home.
      while (!boss->IsDefeated()) boss->Hurt();
    } else {
      w.Play("RL");  // level 1: the next right swipe flies onto the finish
      w.Swipe(false);
      ASSERT_TRUE(w.fish().IsFlying());
      Die(InteractiveObjectType::JUMPER_BOMB);  // a mine on the arc
      ASSERT_EQ(gm.State(), GameState::PLAYER_IS_DEAD);
      for (int i = 0; i < 600 && w.fish().IsFlying(); ++i) w.Step();
      ASSERT_EQ(w.fish().currentInteractiveObject->interactiveType, InteractiveObjectType::FINISH);
    }
    bool wonOnce = false;
    for (int i = 0; i < 120; ++i) {
      w.Step();
      wonOnce = wonOnce || gm.State() == GameState::PLAYER_IS_WON || gm.State() == GameState::WIN_SCREEN;
    }
    if (boss) EXPECT_EQ(boss->GetState(), game::Boss::State::GONE) << "the arrow still beats the boss";
    EXPECT_FALSE(wonOnce);
    EXPECT_EQ(gm.State(), GameState::GAME_OVER_SCREEN);
    EXPECT_TRUE(Active(gm.restartPanel));
    EXPECT_FALSE(Active(gm.winPanel));
    EXPECT_FALSE(w.runtime->log().Contains("Player won in Game Manager"));
    EXPECT_EQ(w.CountEvents("deaths_for_level"), 0) << "no win reported to analytics";
    EXPECT_EQ(w.hud().wormsCount, 0) << "nothing paid";
    EXPECT_EQ(w.Pref("MAX_LEVEL"), 0);
    EXPECT_EQ(w.Pref("CURRENT_LEVEL_V2"), 0);
    const int level = gm.currentLevelIndex;
    engine::GameObject* copy = gm.CurrentLevelObject();
    // The restart panel leads on: the same level, afresh, and its win counts.
    w.Tap("UI/Restart Panel/Card");
    EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
    EXPECT_EQ(gm.currentLevelIndex, level);
    EXPECT_NE(gm.CurrentLevelObject(), copy);
    Win();
    EXPECT_EQ(gm.State(), GameState::PLAYER_IS_WON);
  }
}

TEST(FlowStateMachine, PausingBeforeTheWinPanelDropsTheWinPanel) {
  FlowWorld w;
  GameManager& gm = w.gm();
  engine::GameObject* level = gm.CurrentLevelObject();
  Win();
  gm.ShowPause();
  EXPECT_EQ(gm.State(), GameState::PAUSE_SCREEN);
  EXPECT_FLOAT_EQ(w.runtime->clock().TimeScale(), 0.0f);
  EXPECT_TRUE(Active(gm.pausePanel));
  w.StepSeconds(3.0);
  gm.ProcessTouch();
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_FLOAT_EQ(w.runtime->clock().TimeScale(), 1.0f);
  w.StepSeconds(3.0);
  EXPECT_FALSE(Active(gm.winPanel));
  EXPECT_EQ(gm.CurrentLevelObject(), level);
  EXPECT_EQ(gm.currentLevelIndex, 1);
}

TEST(FlowStateMachine, PauseIsRefusedInFlightAndAfterDeath) {
  FlowWorld w;
  GameManager& gm = w.gm();
  w.Swipe(false);
  ASSERT_TRUE(w.fish().IsFlying());
  gm.ShowPause();
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_FALSE(Active(gm.pausePanel));
  EXPECT_FLOAT_EQ(w.runtime->clock().TimeScale(), 1.0f);

  for (int i = 0; i < 600 && w.fish().IsFlying(); ++i) w.Step();
  Die();
  gm.ShowPause();
  EXPECT_EQ(gm.State(), GameState::PLAYER_IS_DEAD);
  EXPECT_FALSE(Active(gm.pausePanel));
}

TEST(FlowStateMachine, PauseAndTutorialResumeOnATap) {
  FlowWorld w;
  GameManager& gm = w.gm();
  w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
  EXPECT_EQ(gm.State(), GameState::PAUSE_SCREEN);
  EXPECT_FALSE(w.fish().processTouchesHere);
  // A tap on the panel's background resumes.
  w.Tap("UI/Pause Panel/Game Title");
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_FALSE(Active(gm.pausePanel));
  EXPECT_TRUE(w.fish().processTouchesHere);

  gm.ShowTutorial();
  EXPECT_EQ(gm.State(), GameState::TUTORIAL);
  EXPECT_FALSE(Active(gm.onscreenPanel));
  EXPECT_TRUE(w.fish().processTouchesHere);
  w.Tap("UI/Tutorial Button/Tip");
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_TRUE(Active(gm.onscreenPanel));
}

TEST(FlowStateMachine, AnAdsEndMovesOnFromWhatTheAdWasShownFor) {
  struct Case {
    GameState reported;
    bool paused;  // the rewarded video is asked for from the pause panel
    GameState expected;
  };
  const Case cases[] = {
      {GameState::PLAYER_IS_DEAD, false, GameState::GAME_OVER_SCREEN},
      {GameState::PLAYER_IS_WON, false, GameState::WIN_SCREEN},
      // A rewarded video that was not watched to the end.
      {GameState::GAME_OVER_SCREEN, true, GameState::PAUSE_SCREEN},
      {GameState::PAUSE_SCREEN, false, GameState::GAMEPLAY},
      {GameState::TUTORIAL, false, GameState::GAMEPLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(game::GameStateName(c.reported));
    FlowWorld w;
    GameManager& gm = w.gm();
    if (c.paused) gm.ShowPause();
    engine::GameObject* level = gm.CurrentLevelObject();
    gm.AdFinished(c.reported);
    EXPECT_EQ(gm.State(), c.expected);
    EXPECT_EQ(gm.CurrentLevelObject(), level);
    EXPECT_EQ(w.hud().wormsCount, 0);
  }
}

TEST(FlowStateMachine, InterstitialHoldsTheGameUntilItEnds) {
  WorldOptions options;
  options.withAds = true;
  options.deathsBeforeAd = 0;
  FlowWorld w(options);
  GameManager& gm = w.gm();
  w.StepSeconds(1.0);  // the interstitial placement becomes ready
  Die();
  w.StepSeconds(kDelay + 0.1);
  ASSERT_EQ(gm.State(), GameState::AD_SHOWS);
  EXPECT_TRUE(w.ads->IsShowing());
  EXPECT_TRUE(Active(gm.restartPanel)) << "the panel waits behind the ad";

  engine::GameObject* level = gm.CurrentLevelObject();
  w.Tap("UI/Restart Panel/Card");
  gm.ProcessTouch();
  EXPECT_EQ(gm.State(), GameState::AD_SHOWS);
  EXPECT_EQ(gm.CurrentLevelObject(), level);

  for (int i = 0; i < 600 && w.ads->IsShowing(); ++i) w.Step();
  w.Step();
  EXPECT_EQ(gm.State(), GameState::GAME_OVER_SCREEN);
}

// A full-screen ad lies over every panel: a tap on any button behind it
// (the restart panel's Skip Level, the win panel, a dialog's answers, the
// pause menu behind a rewarded video) does nothing, and the ad's end leads
// on from where the game stood.
TEST(FlowStateMachine, NoPanelButtonWorksBehindAShowingAd) {
  enum class Behind { RestartPanel, WinPanel, DialogOverADeath, PauseMenu, ShopMenu };
  struct Case {
    const char* what;
    Behind behind;
    GameState during;
    GameState after;  // once the ad has ended
  };
  const Case cases[] = {
      {"the restart panel", Behind::RestartPanel, GameState::AD_SHOWS, GameState::GAME_OVER_SCREEN},
      {"the win panel", Behind::WinPanel, GameState::AD_SHOWS, GameState::WIN_SCREEN},
      {"a dialog up at a death", Behind::DialogOverADeath, GameState::AD_SHOWS, GameState::GAME_OVER_SCREEN},
      {"the pause menu", Behind::PauseMenu, GameState::PAUSE_SCREEN, GameState::GAMEPLAY},
      {"the shop menu", Behind::ShopMenu, GameState::PAUSE_SCREEN, GameState::GAMEPLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldOptions options;
    options.withAds = true;
    options.ads.adSeconds = 30;  // longer than all the taps take
    options.deathsBeforeAd = 0;
    options.winsBeforeAd = 0;
    // Worms enough for everything but the dialog's case, which needs too few.
    const int worms = c.behind == Behind::DialogOverADeath ? 10 : 5000;
    options.prefs = {{"WORMS_AMOUNT", worms}, {"MAX_LEVEL", 2}};
    FlowWorld w(options);
    GameManager& gm = w.gm();
    w.StepSeconds(1.0);  // the interstitial placement becomes ready
    switch (c.behind) {
      case Behind::RestartPanel:
        Die();
        break;
      case Behind::WinPanel:
        Win();
        break;
      case Behind::DialogOverADeath:
        gm.ShowPause();
        w.Tap("UI/Pause Panel/Dynamic Buttons/Skip Level");
        ASSERT_TRUE(Active(gm.dialog));
        Die();
        break;
      case Behind::PauseMenu:
        gm.ShowPause();
        w.Tap("UI/Pause Panel/Dynamic Buttons/Watch Ad");
        break;
      case Behind::ShopMenu:
        gm.ShowPause();
        w.Tap("UI/Pause Panel/Main Menu/More Options");
        w.Tap("UI/Pause Panel/More Options/Watch Ad");
        break;
    }
    for (int i = 0; i < 200 && !w.ads->IsShowing(); ++i) w.Step();
    ASSERT_TRUE(w.ads->IsShowing());
    ASSERT_EQ(gm.State(), c.during);

    auto look = [&] {
      std::string s = game::GameStateName(gm.State()) + " level " + std::to_string(gm.currentLevelIndex) +
                      (gm.CurrentLevelObject() ? " " + gm.CurrentLevelObject()->Name() : "") + " worms " +
                      std::to_string(w.hud().wormsCount) + " stored " + std::to_string(w.Pref("CURRENT_LEVEL_V2")) +
                      "/" + std::to_string(w.Pref("MAX_LEVEL")) + " scale " +
                      std::to_string(w.runtime->clock().TimeScale()) + " muted " + std::to_string(gm.IsMuted());
      for (engine::Component* panel : std::initializer_list<engine::Component*>{
               gm.pausePanel, gm.restartPanel, gm.winPanel, gm.dialog, gm.onscreenPanel}) {
        s += " " + panel->gameObject().Name() + (panel->gameObject().ActiveInHierarchy() ? " up" : " down");
      }
      return s;
    };
    const std::string before = look();
    engine::GameObject* level = gm.CurrentLevelObject();
    std::vector<engine::Button*> buttons;
    for (engine::Button* b : w.scene().FindComponents<engine::Button>()) {
      if (b->IsActiveAndEnabled() && b->interactable) buttons.push_back(b);
    }
    ASSERT_GE(buttons.size(), 1u);
    for (engine::Button* b : buttons) {
      SCOPED_TRACE(b->gameObject().Name());
      const engine::Vec2 at = b->gameObject().GetComponent<engine::RectTransform>()->Rect().Center();
      w.runtime->touches().Down(1, at);
      w.Step();
      w.runtime->touches().Up(1, at);
      w.Step();
      ASSERT_TRUE(w.ads->IsShowing());
      EXPECT_EQ(look(), before);
      EXPECT_EQ(gm.CurrentLevelObject(), level);
    }

    for (int i = 0; i < 3000 && w.ads->IsShowing(); ++i) w.Step();
    w.Step();
    EXPECT_EQ(gm.State(), c.after);
    // Something on screen leads on from there.
    if (c.after == GameState::GAME_OVER_SCREEN) EXPECT_TRUE(Active(gm.restartPanel));
    if (c.after == GameState::WIN_SCREEN) EXPECT_TRUE(Active(gm.winPanel));
    if (c.behind == Behind::DialogOverADeath) EXPECT_TRUE(Active(gm.dialog)) << "the dialog waits for its answer";
    if (c.behind == Behind::PauseMenu || c.behind == Behind::ShopMenu)
      EXPECT_EQ(w.hud().wormsCount, worms + GameManager::REWARDED_VIDEO_WORMS);
  }
}

TEST(FlowStateMachine, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  WorldOptions options;
  options.withAds = true;
  FlowWorld w(options);
  GameManager& gm = w.gm();
  w.StepSeconds(1.0);
  w.hud().UpdateWormsCount(40);

  // Closed early: the game stays paused on the same level.
  gm.ShowPause();
  engine::GameObject* level = gm.CurrentLevelObject();
  w.Tap("UI/Pause Panel/Dynamic Buttons/Watch Ad");
  ASSERT_TRUE(w.ads->IsShowing());
  EXPECT_EQ(w.ads->ShownPlacement(), "rewardedVideo");
  w.ads->CloseShownAd();
  w.Step(2);
  EXPECT_EQ(gm.State(), GameState::PAUSE_SCREEN);
  EXPECT_EQ(gm.CurrentLevelObject(), level);
  EXPECT_EQ(w.hud().wormsCount, 40);

  // Watched to the end: exactly 100 worms and a fresh copy of the level.
  w.Tap("UI/Pause Panel/Dynamic Buttons/Watch Ad");
  for (int i = 0; i < 600 && w.ads->IsShowing(); ++i) w.Step();
  w.Step();
  EXPECT_EQ(w.hud().wormsCount, 140);
  EXPECT_EQ(w.Pref("WORMS_AMOUNT"), 140);
  EXPECT_NE(gm.CurrentLevelObject(), level);
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_EQ(gm.currentLevelIndex, 0);
}

TEST(FlowStateMachine, LetsGoOfTheStaticEventsWhenDestroyed) {
  FlowWorld w;
  const std::size_t deaths = game::Player::deathDelegate.Count();
  const std::size_t wins = game::Player::winDelegate.Count();
  const std::size_t ads = game::AdsController::adFinishedDelegate.Count();
  const std::size_t worms = GameManager::collectWormDelegate.Count();
  w.scene().DestroyImmediate(&w.Find("Game Manager"));
  EXPECT_EQ(game::Player::deathDelegate.Count(), deaths - 1);
  EXPECT_EQ(game::Player::winDelegate.Count(), wins - 1);
  EXPECT_EQ(game::AdsController::adFinishedDelegate.Count(), ads - 1);
  EXPECT_EQ(GameManager::collectWormDelegate.Count(), worms - 1);
  // Nobody is left to call into the freed manager.
  Die();
  Win();
  GameManager::collectWormDelegate.Raise();
  w.Step();
}

}  // namespace
