// Level setup: the loading cover, one live level copy at a time, the fish,
// camera, sky and lights configured from the level's "_PlayerStart".
#include <gtest/gtest.h>

#include "engine/render.h"
#include "engine/ui.h"
#include "flow_world.h"
#include "world/player_start.h"
#include "ui/onscreen_panel.h"

namespace {

using flow_testing::FlowWorld;
using flow_testing::StoredPrefs;
using flow_testing::WorldOptions;
using game::GameManager;
using GameState = game::GameManager::GameState;

TEST(FlowLevelSetup, StartsTheStoredLevelWithItsStartDescriptor) {
  FlowWorld w(StoredPrefs({{"CURRENT_LEVEL_V2", 2}}));
  GameManager& gm = w.gm();
  EXPECT_EQ(gm.State(), GameState::GAMEPLAY);
  EXPECT_EQ(gm.currentLevelIndex, 2);
  ASSERT_NE(gm.CurrentLevelObject(), nullptr);
  EXPECT_EQ(gm.CurrentLevelObject()->Name(), "Level 3");

  const game::PlayerStart* start = w.LevelObject("_PlayerStart")->GetComponent<game::PlayerStart>();
  EXPECT_EQ(gm.PriceForCan(), start->priceForCan);
  EXPECT_EQ(w.fish().currentInteractiveObject, start->startInteractiveObject);
  EXPECT_EQ(w.fish().gameObject().Position(), start->startInteractiveObject->LandingPosition());
  EXPECT_TRUE(w.fish().processTouchesHere);
  EXPECT_EQ(w.scene().Sky().name, start->skyboxMaterial.name);
  EXPECT_FLOAT_EQ(gm.directLight->intensity, start->directLightIntensity);
  EXPECT_FLOAT_EQ(gm.playerLight->intensity, start->playerLightIntensity);
  EXPECT_EQ(gm.virtualCamera->follow, &w.fish().gameObject());
  EXPECT_FALSE(w.fish().IsBossMode());
  EXPECT_TRUE(gm.shopSkipLevelButton->gameObject().ActiveSelf());
  EXPECT_FALSE(gm.shopTwoLivesButton->gameObject().ActiveSelf());

  const auto* load = w.LastEvent("load_level");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->params.at("level_index"), 2);
  EXPECT_TRUE(w.runtime->log().Contains("Max Level = 0"));
}

TEST(FlowLevelSetup, LoadingCoverShowsTheLevelNumberForAThirdOfASecond) {
  FlowWorld w(StoredPrefs({{"CURRENT_LEVEL_V2", 1}}));
  GameManager& gm = w.gm();
  // The cover went up at the first frame's setup and stays 0.3 s (18 frames).
  EXPECT_TRUE(gm.loadingPanel->ActiveSelf());
  EXPECT_EQ(gm.levelNumberText->text, "2");
  for (int frame = 1; frame < 17; ++frame) {
    w.Step();
    ASSERT_TRUE(gm.loadingPanel->ActiveSelf()) << "frame " << frame;
  }
  w.StepSeconds(0.05);
  EXPECT_FALSE(gm.loadingPanel->ActiveSelf());

  // A restart brings it back with the same number. Game time stands still
  // while paused, so a pause takes the cover down rather than sit under it.
  gm.RestartCurrentLevel();
  EXPECT_TRUE(gm.loadingPanel->ActiveSelf());
  EXPECT_EQ(gm.levelNumberText->text, "2");
  gm.ShowPause();
  EXPECT_FALSE(gm.loadingPanel->ActiveSelf());
  w.StepSeconds(1.0);
  gm.ProcessTouch();
  w.StepSeconds(0.35);
  EXPECT_FALSE(gm.loadingPanel->ActiveSelf());
}

TEST(FlowLevelSetup, ASecondSetupKeepsTheCoverUpForItsFullTime) {
  FlowWorld w;
  GameManager& gm = w.gm();
  w.StepSeconds(0.2);
  gm.RestartCurrentLevel();
  // The first setup's wait ends here; the cover must stay for the second.
  w.StepSeconds(0.2);
  EXPECT_TRUE(gm.loadingPanel->ActiveSelf());
  w.StepSeconds(0.15);
  EXPECT_FALSE(gm.loadingPanel->ActiveSelf());
}

TEST(FlowLevelSetup, RestartDestroysTheOldCopyBeforeMakingTheNewOne) {
  FlowWorld w;
  GameManager& gm = w.gm();
  engine::GameObject* first = gm.CurrentLevelObject();
  int liveStartsWhenOldWent = -1;
  const auto watch = w.scene().objectDestroyed.Subscribe([&](engine::GameObject* o) {
    if (o->Name() == "_PlayerStart") liveStartsWhenOldWent = w.CountLive("_PlayerStart");
  });
  gm.RestartCurrentLevel();
  w.scene().objectDestroyed.Unsubscribe(watch);

  EXPECT_EQ(liveStartsWhenOldWent, 0) << "the new copy existed while the old one was being destroyed";
  EXPECT_NE(gm.CurrentLevelObject(), first);
  EXPECT_EQ(w.CountLive("_PlayerStart"), 1);
  // The fish stands on the new copy's start object.
  const auto* start = w.LevelObject("_PlayerStart")->GetComponent<game::PlayerStart>();
  EXPECT_EQ(w.fish().currentInteractiveObject, start->startInteractiveObject);
  EXPECT_EQ(w.CountEvents("load_level"), 2);
}

TEST(FlowLevelSetup, EachLoadStartsTheLevelFromItsTemplate) {
  FlowWorld w;
  GameManager& gm = w.gm();
  // Level 1: right, left — the second landing picks the level's only can.
  w.Play("RL");
  ASSERT_EQ(w.hud().pickedCans, 1);
  ASSERT_FALSE(w.LevelObject("Worm Can 1/can")->ActiveSelf());
  gm.RestartCurrentLevel();
  w.Step();
  EXPECT_TRUE(w.LevelObject("Worm Can 1/can")->ActiveSelf());
  EXPECT_EQ(w.hud().pickedCans, 0);
  EXPECT_EQ(w.fish().currentInteractiveObject, w.LevelObject("Start")->GetComponent<game::InteractiveObject>());
}

}  // namespace
