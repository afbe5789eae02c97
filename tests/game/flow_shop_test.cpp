// The worm shop: prices with one worm to spare, refusals through the dialog,
// the skip offers, the dialog's answers, the button wiring and the mute switch.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/ui.h"
#include "flow_world.h"
#include "player/helmet.h"
#include "ui/button_appears.h"
#include "ui/mute_button.h"

namespace {

using flow_testing::FlowWorld;
using flow_testing::StoredPrefs;
using game::GameManager;
using GameState = game::GameManager::GameState;

// Reads the object's own flag, so a panel counts as up here even if a parent were switched off.
bool Active(engine::Component* c) { return c->gameObject().ActiveSelf(); }

// Each item is tried at its exact price and at one worm more. A balance equal to the price is
// refused, so a purchase can never leave the counter at zero.
TEST(FlowShop, APurchaseNeedsOneWormMoreThanThePrice) {
  enum class Item { Helmet, TwoLives, SkipLevel };
  struct Case {
    const char* name;
    Item item;
    int balance;
    bool bought;
  };
  const Case cases[] = {
      {"helmet at 1400", Item::Helmet, 1400, false},     {"helmet at 1401", Item::Helmet, 1401, true},
      {"lives at 1200", Item::TwoLives, 1200, false},    {"lives at 1201", Item::TwoLives, 1201, true},
      {"skip at 1500", Item::SkipLevel, 1500, false},    {"skip at 1501", Item::SkipLevel, 1501, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so one case's purchase or open dialog cannot carry over into the
    // next.
    FlowWorld w(StoredPrefs({{"WORMS_AMOUNT", c.balance}}));
    GameManager& gm = w.gm();
    // Read before the purchase, because the lives check further down compares against the count
    // the fish started with.
    const int lifes = w.fish().Lifes();
    switch (c.item) {
      case Item::Helmet: gm.ShopBuyHelmet(); break;
      case Item::TwoLives: gm.ShopTwoLives(); break;
      case Item::SkipLevel: gm.ShopSkipLevel(); break;
    }
    // Every case that buys holds the price plus one, so one worm is left: 1401 - 1400 = 1. A
    // refusal leaves the balance whole, on the counter and in the stored progress.
    EXPECT_EQ(w.hud().wormsCount, c.bought ? 1 : c.balance);
    EXPECT_EQ(w.Pref("WORMS_AMOUNT"), c.bought ? 1 : c.balance);
    EXPECT_EQ(Active(gm.dialog), !c.bought);
    if (!c.bought) {
      // The dialog hands its answer to its receiver, so a refusal has to name the game manager
      // there for Yes and No to reach it.
      EXPECT_EQ(gm.dialog->Reciever(), &gm);
    }
    switch (c.item) {
      case Item::Helmet: EXPECT_EQ(w.fish().helmet->IsActive(), c.bought); break;
      case Item::TwoLives: EXPECT_EQ(w.fish().Lifes(), lifes + (c.bought ? 2 : 0)); break;
      // Progress starts at index 0, so a paid skip lands on 1.
      case Item::SkipLevel: EXPECT_EQ(gm.currentLevelIndex, c.bought ? 1 : 0); break;
    }
  }
}

// Starts with no worms, so the helmet is refused. The refusal also has to undo the pause: the
// panel goes down and the time scale returns from 0 to 1 while the dialog stays up.
TEST(FlowShop, ARefusalFromThePausePanelResumesPlayBehindTheDialog) {
  FlowWorld w;
  GameManager& gm = w.gm();
  gm.ShowPause();
  w.Tap("UI/Pause Panel/Dynamic Buttons/Helmet");
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_FLOAT_EQ(w.runtime->clock().TimeScale(), 1.0f);
  EXPECT_FALSE(Active(gm.pausePanel));
  EXPECT_TRUE(Active(gm.dialog));
  EXPECT_EQ(gm.dialog->titleText->text, "Not enough worms");
  EXPECT_EQ(gm.dialog->messageText->text, "You need more worms. Get more?");
}

TEST(FlowShop, TheYesAnswerOpensTheShopAndTheNoAnswerChangesNothing) {
  FlowWorld w;
  GameManager& gm = w.gm();
  gm.ShopTwoLives();
  ASSERT_TRUE(Active(gm.dialog));
  w.Tap("UI/Dialog/No");
  EXPECT_FALSE(Active(gm.dialog));
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_TRUE(w.fish().processTouchesHere);

  // The No answer closed the dialog, so a second refusal is needed to bring it back for the Yes
  // answer.
  gm.ShopTwoLives();
  w.Tap("UI/Dialog/Yes");
  EXPECT_FALSE(Active(gm.dialog));
  EXPECT_EQ(gm.State(), GameState::PAUSE_SCREEN);
  EXPECT_FLOAT_EQ(w.runtime->clock().TimeScale(), 0.0f);
  EXPECT_FALSE(w.fish().processTouchesHere);
  EXPECT_TRUE(Active(gm.pausePanel));
  // Yes lands directly on the submenu that sells things, with the main menu hidden, though the
  // pause panel holds both.
  EXPECT_TRUE(w.Find("UI/Pause Panel/More Options").ActiveSelf());
  EXPECT_FALSE(w.Find("UI/Pause Panel/Main Menu").ActiveSelf());
}

TEST(FlowShop, ARefusedSkipFromTheRestartPanelRestartsUnderTheDialog) {
  FlowWorld w(StoredPrefs({{"WORMS_AMOUNT", 300}}));
  GameManager& gm = w.gm();
  w.Play("L");
  // The restart panel comes up only once the delay after a death has run out; the extra 0.1
  // seconds steps past that edge.
  w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.1);
  ASSERT_EQ(gm.State(), GameState::GAME_OVER_SCREEN);
  // Kept only to compare addresses after the restart; it must not be dereferenced once the level
  // has been replaced.
  engine::GameObject* old = gm.CurrentLevelObject();

  // 300 worms are short of the 1500 a skip costs, so this tap is refused: same index, same
  // balance, but a new copy of the level.
  w.Tap("UI/Restart Panel/Skip Level");
  EXPECT_NE(gm.CurrentLevelObject(), old) << "the level restarts";
  EXPECT_EQ(gm.currentLevelIndex, 0);
  EXPECT_FALSE(Active(gm.restartPanel));
  EXPECT_TRUE(Active(gm.dialog));
  EXPECT_FALSE(gm.loadingPanel->ActiveSelf()) << "the new level's cover lies over the dialog";
  EXPECT_FALSE(w.fish().processTouchesHere);
  EXPECT_EQ(w.hud().wormsCount, 300);
  // Touches stay off until play is resumed through the pause panel.
  w.Swipe(false);
  EXPECT_FALSE(w.fish().IsFlying());
}

TEST(FlowShop, ASkipMovesToTheLevelAfterTheHighestReached) {
  struct Case {
    const char* name;
    int maxLevel;
    int current;
    int expected;
  };
  // Indices count from 0. From 2 with 2 as the highest, the skip goes on to 3. From 1 with 3 as
  // the highest, it goes straight to 3, passing over 2, and the stored highest stays 3.
  const Case cases[] = {
      {"from the highest level", 2, 2, 3},
      {"from a replayed level", 3, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWorld w(StoredPrefs({{"MAX_LEVEL", c.maxLevel}, {"CURRENT_LEVEL_V2", c.current}, {"WORMS_AMOUNT", 2000}}));
    GameManager& gm = w.gm();
    w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
    w.Tap("UI/Pause Panel/Dynamic Buttons/Skip Level");
    EXPECT_EQ(gm.currentLevelIndex, c.expected);
    EXPECT_EQ(w.Pref("MAX_LEVEL"), c.expected);
    EXPECT_EQ(w.Pref("CURRENT_LEVEL_V2"), c.expected);
    // Level names count from one, so index 3 is "Level 4".
    EXPECT_EQ(gm.CurrentLevelObject()->Name(), "Level " + std::to_string(c.expected + 1));
    EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
    // 2000 - 1500 = 500: the skip is paid for once, whichever level it starts from.
    EXPECT_EQ(w.hud().wormsCount, 500);
    EXPECT_FALSE(Active(gm.dialog));
  }
}

TEST(FlowShop, NothingToSkipToOnTheLastLevelCostsNothing) {
  // Index 4 is the last level, and 2000 worms would cover the price, so an unchanged balance shows
  // that the missing level stopped the sale and not a lack of worms.
  FlowWorld w(StoredPrefs({{"MAX_LEVEL", 4}, {"CURRENT_LEVEL_V2", 4}, {"WORMS_AMOUNT", 2000}}));
  GameManager& gm = w.gm();
  gm.ShowPause();
  gm.ShopSkipLevel();
  EXPECT_EQ(w.hud().wormsCount, 2000);
  EXPECT_EQ(gm.currentLevelIndex, 4);
  EXPECT_EQ(w.Pref("MAX_LEVEL"), 4);
  // The pause still ends although nothing was bought, and no dialog appears; the log line is the
  // trace this case leaves.
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_FALSE(Active(gm.dialog));
  EXPECT_TRUE(w.runtime->log().Contains("No level after level index 4 to skip to"));
}

TEST(FlowShop, TwoLivesOnABossLevelShowFiveLifeIcons) {
  FlowWorld w(StoredPrefs({{"WORMS_AMOUNT", 1300}}));
  GameManager& gm = w.gm();
  // Boss mode comes from the loaded level. It swaps the skip offer for the two lives offer, and
  // the worm cans on screen for the life icons.
  gm.LoadLevelFromUI(w.AddTestLevel("boss_level.json"));
  ASSERT_TRUE(w.fish().IsBossMode());
  EXPECT_EQ(w.fish().Lifes(), 3);
  EXPECT_FALSE(gm.shopSkipLevelButton->gameObject().ActiveSelf());
  EXPECT_TRUE(gm.shopTwoLivesButton->gameObject().ActiveSelf());
  EXPECT_TRUE(w.Find("UI/Onscreen Panel/Player Lifes").ActiveSelf());
  EXPECT_FALSE(w.Find("UI/Onscreen Panel/Worm Cans").ActiveSelf());

  gm.ShowPause();
  w.Tap("UI/Pause Panel/Main Menu/More Options");
  w.Tap("UI/Pause Panel/More Options/Two Lives");
  EXPECT_EQ(w.fish().Lifes(), 5);
  // 1300 - 1200 = 100, and the three starting lives become five.
  EXPECT_EQ(w.hud().wormsCount, 100);
  EXPECT_EQ(w.hud().CurrentLifes(), 5);
  // Icons are named from Life 0 to Life 4; full alpha marks a life the fish still has.
  for (int i = 0; i < 5; ++i) {
    const auto* icon = w.Find("UI/Onscreen Panel/Player Lifes/Life " + std::to_string(i)).GetComponent<engine::Image>();
    EXPECT_EQ(icon->color.a, 1.0f) << "life " << i;
  }

  // A win on a boss level pays the lives kept.
  game::Player::winDelegate.Raise();
  // The reward is paid when the win panel appears, not at the win itself, so the delay must pass
  // first. Five lives at 200 each add 1000 to the 100 left.
  w.StepSeconds(GameManager::DELAY_AFTER_EVENT + 0.1);
  EXPECT_EQ(w.hud().wormsCount, 100 + 5 * 200);
  EXPECT_EQ(w.Find("UI/Win Panel/Worms Counter/Worms").GetComponent<engine::Text>()->text, "+1000*");
  EXPECT_TRUE(w.Find("UI/Win Panel/Lifes Panel").ActiveSelf());

  // A normal level turns boss mode off again.
  gm.LoadLevelFromUI(0);
  EXPECT_FALSE(w.fish().IsBossMode());
  EXPECT_TRUE(gm.shopSkipLevelButton->gameObject().ActiveSelf());
  EXPECT_FALSE(gm.shopTwoLivesButton->gameObject().ActiveSelf());
}

TEST(FlowShop, ButtonsReachTheirActions) {
  FlowWorld w(StoredPrefs({{"MAX_LEVEL", 3}}));
  GameManager& gm = w.gm();
  w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
  ASSERT_EQ(gm.State(), GameState::PAUSE_SCREEN);
  engine::GameObject* level = gm.CurrentLevelObject();
  w.Tap("UI/Pause Panel/Menu Buttons/Constant Menu/Restart");
  EXPECT_NE(gm.CurrentLevelObject(), level);
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);

  gm.ShowPause();
  w.Tap("UI/Pause Panel/Main Menu/Load Level");
  // Only an index below the stored highest is required, so the name check that follows is built
  // from whichever index was loaded.
  EXPECT_LT(gm.currentLevelIndex, 3);
  EXPECT_EQ(gm.CurrentLevelObject()->Name(), "Level " + std::to_string(gm.currentLevelIndex + 1));
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);

  gm.ShowPause();
  w.Tap("UI/Pause Panel/Main Menu/More Options");
  w.Tap("UI/Pause Panel/More Options/Helmet");
  // The refusal dialog is the proof that the tap reached the helmet purchase, since no worms were
  // stored for this world.
  EXPECT_TRUE(Active(gm.dialog)) << "no worms for a helmet";
}

TEST(FlowShop, MuteSilencesEverySoundUntilPressedAgain) {
  FlowWorld w;
  GameManager& gm = w.gm();
  EXPECT_FALSE(gm.IsMuted());
  EXPECT_FLOAT_EQ(w.runtime->audio().Volume(), 1.0f);
  gm.ShowPause();
  // The button stays in place through both taps, so one pointer serves to check the off sprite and
  // then the on sprite.
  const auto* mute = w.Find("UI/Pause Panel/Menu Buttons/Constant Menu/Mute").GetComponent<game::MuteButton>();
  w.Tap("UI/Pause Panel/Menu Buttons/Constant Menu/Mute");
  EXPECT_TRUE(gm.IsMuted());
  EXPECT_FLOAT_EQ(w.runtime->audio().Volume(), 0.0f);
  EXPECT_EQ(mute->ButtonImage()->sprite, mute->offSprite);
  w.Tap("UI/Pause Panel/Menu Buttons/Constant Menu/Mute");
  EXPECT_FALSE(gm.IsMuted());
  EXPECT_FLOAT_EQ(w.runtime->audio().Volume(), 1.0f);
  EXPECT_EQ(mute->ButtonImage()->sprite, mute->onSprite);
  // The switch is not stored: the game keeps no key but its three.
  for (const auto& [key, value] : w.runtime->prefs().Values()) {
    // A list of allowed keys: storing any further key makes this fail until it is added here.
    EXPECT_TRUE(key == "MAX_LEVEL" || key == "CURRENT_LEVEL_V2" || key == "WORMS_AMOUNT") << key;
  }
}

}  // namespace
