/*
 * Builds a scene with HUD, panels and ad controller, changes a few of them, and checks that the
 * JSON dump reports the same state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/ads_controller.h"
#include "ads/ads_settings.h"
#include "game/ui_state_dump.h"
#include "ui/onscreen_panel.h"
#include "ui/win_panel.h"
#include "ui_support.h"

namespace {

TEST(UiStateDumpTest, TellsWhichPanelsAreUpAndWhatTheHudAndAdsCount) {
  // The ad thresholds are static and outlive the world, so they are cleared before the test and
  // again after it for the next one.
  ui_testing::ResetAdStatics();
  ui_testing::UiWorld world;
  engine::InstallLocalServices(*world.runtime, {});
  engine::GameObject* hud = world.Place("templates/ui/hud.json");
  engine::GameObject* win = world.Place("templates/ui/win_panel.json");
  world.Place("templates/ui/pause_panel.json");
  world.Place("templates/ui/restart_panel.json");
  world.Place("templates/ui/dialog.json");
  engine::GameObject* ads = world.scene().CreateObject("Ads");
  auto* settings = ads->AddComponent<game::AdsSettings>();
  settings->gameId = "1234567";
  // Must come back as `deathsBeforeAd` in the dump; the frame below lets the controller start with
  // these settings.
  settings->deathsBeforeAd = 4;
  ads->AddComponent<game::AdsController>()->adsSettings = settings;
  world.Step();
  hud->GetComponent<game::OnscreenPanel>()->PickOneCan();
  hud->GetComponent<game::OnscreenPanel>()->UpdateWormsCount(120);
  win->GetComponent<game::WinPanel>()->Show(1, 120);

  nlohmann::json out;
  game::DumpUiState(*world.runtime, out);
  // Win is up through Show, while the dialog counts as up simply because its template was placed
  // and nothing hid it. No tutorial manager exists here, so "tutorial" is false.
  EXPECT_EQ(
      out["panels"],
      (nlohmann::json{
          {"hud", true}, {"win", true}, {"restart", false}, {"pause", false}, {"dialog", true}, {"tutorial", false}}));
  EXPECT_EQ(out["wormsCount"], 120);
  EXPECT_EQ(out["pickedCans"], 1);
  EXPECT_EQ(out["ads"]["deathsBeforeAd"], 4);
  EXPECT_EQ(out["ads"]["deathsCountForAd"], 0);
  EXPECT_EQ(out["ads"]["isAdsReady"], false);
  EXPECT_EQ(out["ads"]["showing"], nullptr);
  ui_testing::ResetAdStatics();
}

}  // namespace
