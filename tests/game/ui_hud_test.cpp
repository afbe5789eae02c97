/*
 * Checks the in-game HUD built from its template: can icons, life icons, the worm balance and the
 * switch between simple and boss levels. The fixture builds a world, stores a balance and makes a
 * fish if asked, and only then places the HUD and runs one frame, because the HUD picks up its
 * starting values from what is already there. Tests then call the panel or raise a player
 * delegate, and read the icons back as a string with one digit each, 1 for lit. The last test
 * builds its world by hand, since it needs a HUD that was never active.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs.h"
#include "world/const.h"
#include "player/player.h"
#include "ui/onscreen_panel.h"
#include "ui_support.h"

using game::OnscreenPanel;
using ui_testing::Icons;

namespace {

class HudTest : public ::testing::Test {
 protected:
  // The HUD from its template, first-activated; with `fishLifes`, a fish made
  // before, as the gameplay scene creates it before any first activation.
  void Start(std::string dataDir = {}, int storedBalance = 0, int fishLifes = -1) {
    world = std::make_unique<ui_testing::UiWorld>(std::move(dataDir));
    // Stored before the HUD is placed, which reads it at its start. A balance of 0 writes nothing,
    // so the key stays absent.
    if (storedBalance) world->runtime->prefs().SetInt(game::Const::WORMS_AMOUNT_KEY, storedBalance);
    // 0 is a real count, a fish with no lives left, so "no fish" has to be negative.
    if (fishLifes >= 0) Fish(fishLifes);
    root = world->Place("templates/ui/hud.json");
    hud = root->GetComponent<OnscreenPanel>();
    world->Step();
  }
  // A fish with `lifes` lives, as a boss level has them.
  game::Player* Fish(int lifes) {
    auto* fish = world->scene().CreateObject("Fish")->AddComponent<game::Player>();
    fish->SetBossMode();
    // Lives can only be changed by a difference here, taken after SetBossMode so that it corrects
    // whatever count that mode leaves: from 3, a wish for 5 adds 2 and a wish for 0 adds -3.
    fish->IncreaseLifes(lifes - fish->Lifes());
    fish->SetIsAlive(true);  // only a living fish can be hurt
    return fish;
  }
  // The template numbers its cans from 1 but its lives from 0; the last two arguments are the
  // first number and the count.
  std::string Cans() const { return Icons(*root, "Worm Cans/Worm Can ", 1, 3); }
  std::string Lives() const { return Icons(*root, "Player Lifes/Life ", 0, 5); }

  std::unique_ptr<ui_testing::UiWorld> world;
  engine::GameObject* root = nullptr;
  OnscreenPanel* hud = nullptr;
};

TEST_F(HudTest, CansLightInTurnAndAFourthPickChangesNothing) {
  Start();
  EXPECT_EQ(Cans(), "000");
  const char* after[] = {"100", "110", "111", "111"};
  for (int pick = 0; pick < 4; ++pick) {
    hud->PickOneCan();
    EXPECT_EQ(Cans(), after[pick]) << "pick " << pick + 1;
  }
  EXPECT_EQ(hud->pickedCans, 3);
}

TEST_F(HudTest, LifeIconsShowTheFishsLivesUpToFive) {
  struct Case {
    int lifes;
    const char* expected;
  };
  // The cap is on the icons alone: with 7 lives all five light up, while CurrentLifes() still
  // reports 7.
  const Case cases[] = {{2, "11000"}, {0, "00000"}, {5, "11111"}, {7, "11111"}};
  Start();
  for (const Case& c : cases) {
    Fish(c.lifes);
    hud->UpdateLives();
    EXPECT_EQ(Lives(), c.expected) << c.lifes << " lives";
    EXPECT_EQ(hud->CurrentLifes(), c.lifes);
    EXPECT_TRUE(world->Logged("SetLives: currentLifes=" + std::to_string(c.lifes)));
  }
  EXPECT_TRUE(world->Logged("---- Update Lifes UI ----"));
  EXPECT_TRUE(world->Logged("Life index 4 is ENABLED"));
  EXPECT_TRUE(world->Logged("Life index 0 is disabled"));
}

TEST_F(HudTest, AHurtShowsTheLivesTheFishHasLeft) {
  Start({}, 0, 3);
  game::Player* fish = game::Player::_singleton;
  world->Step(130);  // past the fish's own grace time after the start
  game::Player::hurtDelegate.Raise();
  ASSERT_EQ(fish->Lifes(), 2);
  EXPECT_EQ(Lives(), "11000");
}

TEST_F(HudTest, ResetAndHideLeavesThreeLivesAndNoCansForTheNextShow) {
  Start();
  hud->PickOneCan();
  hud->PickOneCan();
  // One life before the reset, so the three icons seen after Show() cannot be left over from this
  // update.
  Fish(1);
  hud->UpdateLives();
  hud->ResetAndHide();
  EXPECT_FALSE(root->ActiveSelf());
  hud->Show();
  EXPECT_TRUE(root->ActiveInHierarchy());
  EXPECT_EQ(hud->pickedCans, 0);
  EXPECT_EQ(Cans(), "000");
  EXPECT_EQ(Lives(), "11100");
}

TEST_F(HudTest, TheLevelKindSwitchesCansAndLives) {
  Start();
  hud->PickOneCan();
  hud->SetBossMode();
  EXPECT_FALSE(root->Find("Worm Cans")->ActiveSelf());
  EXPECT_TRUE(root->Find("Player Lifes")->ActiveSelf());
  hud->SetSimpleMode();
  EXPECT_TRUE(root->Find("Worm Cans")->ActiveSelf());
  EXPECT_FALSE(root->Find("Player Lifes")->ActiveSelf());
  EXPECT_EQ(Cans(), "000");
  EXPECT_EQ(hud->pickedCans, 0);
}

TEST_F(HudTest, TheBalanceIsReadAtStartAndStoredOnDiskAtEveryChange) {
  ui_testing::ScratchDir dir;
  Start(dir.Path(), 1000);
  EXPECT_EQ(hud->wormsCount, 1000);
  EXPECT_EQ(ui_testing::TextAt(*root, "Score/Text"), "1000*");
  hud->UpdateWormsCount(300);
  EXPECT_EQ(ui_testing::TextAt(*root, "Score/Text"), "1300*");
  // What a run that ends now, without quitting, leaves on disk.
  engine::PreferenceStore onDisk(dir.File("prefs.json"));
  EXPECT_EQ(onDisk.GetInt(game::Const::WORMS_AMOUNT_KEY), 1300);
  hud->UpdateWormsCount(-1300);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::PreferenceStore(dir.File("prefs.json")).GetInt(game::Const::WORMS_AMOUNT_KEY, -1), 0);
  EXPECT_EQ(ui_testing::TextAt(*root, "Score/Text"), "0*");
}

TEST_F(HudTest, AHudThatStartsHiddenStillKnowsTheBalance) {
  world = std::make_unique<ui_testing::UiWorld>();
  world->runtime->prefs().SetInt(game::Const::WORMS_AMOUNT_KEY, 500);
  world->scene().BeginBuild();
  root = world->scene().Instantiate(world->runtime->assets().LoadTemplate("templates/ui/hud.json"), world->canvas);
  // Switched off between BeginBuild and EndBuild, so the HUD is not active when the build ends and
  // gets no first activation.
  root->SetActive(false);
  world->scene().EndBuild({root});
  hud = root->GetComponent<OnscreenPanel>();
  // The game pays while the HUD has never been on screen.
  hud->ResetAndHide();
  // 500 + 150 = 650. A HUD that took its unread balance for 0 would store 150 here and wipe out
  // the player's worms.
  hud->UpdateWormsCount(150);
  EXPECT_EQ(world->runtime->prefs().GetInt(game::Const::WORMS_AMOUNT_KEY), 650);
}

}  // namespace
