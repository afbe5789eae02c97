#include "ads/ads_controller.h"
#include "bosses/boss.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/game_manager.h"
#include "game/loading_controller.h"
#include "game/player_start.h"
#include "level/interactive_object.h"
#include "level/worm_can.h"
#include "player/player.h"
#include "tutorials/tutorials.h"
#include "ui/dialog.h"
#include "ui/onscreen_panel.h"
#include "ui/pause_panel.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"

namespace game {

void RegisterGameFlowComponents(engine::ComponentRegistry& registry) {
  registry.Add<LoadingController>("LoadingController")
      .Field("progressBar", &LoadingController::progressBar)
      .Check([](const LoadingController& c, engine::BuildContext& ctx) {
        if (!ctx.DryRun() && !c.progressBar) ctx.Fail("'progressBar' must name the bar's rect");
      });
  registry.Add<LoadingLocalization>("LoadingLocalization")
      .Field("russianFont", &LoadingLocalization::russianFont)
      .Check([](const LoadingLocalization& l, engine::BuildContext& ctx) {
        if (l.russianFont.empty()) ctx.Fail("'russianFont' must name a font with Cyrillic glyphs");
        if (!ctx.DryRun() && !l.gameObject().GetComponent<engine::Text>()) {
          ctx.Fail("a loading localization belongs on an object with a Text");
        }
      });
  registry.Add<GameManager>("GameManager")
      .Field("levels", &GameManager::levels)
      .Field("tutorials", &GameManager::tutorials)
      .Field("player", &GameManager::player)
      .Field("adsController", &GameManager::adsController)
      .Field("virtualCamera", &GameManager::virtualCamera)
      .Field("directLight", &GameManager::directLight)
      .Field("playerLight", &GameManager::playerLight)
      .Field("pausePanel", &GameManager::pausePanel)
      .Field("onscreenPanel", &GameManager::onscreenPanel)
      .Field("restartPanel", &GameManager::restartPanel)
      .Field("winPanel", &GameManager::winPanel)
      .Field("loadingPanel", &GameManager::loadingPanel)
      .Field("levelNumberText", &GameManager::levelNumberText)
      .Field("dialog", &GameManager::dialog)
      .Field("dynamicHelmetButton", &GameManager::dynamicHelmetButton)
      .Field("dynamicWatchAdButton", &GameManager::dynamicWatchAdButton)
      .Field("dynamicTwoLivesButton", &GameManager::dynamicTwoLivesButton)
      .Field("dynamicSkipLevelButton", &GameManager::dynamicSkipLevelButton)
      .Field("loadLevelButton", &GameManager::loadLevelButton)
      .Field("shopHelmetButton", &GameManager::shopHelmetButton)
      .Field("shopWatchAdButton", &GameManager::shopWatchAdButton)
      .Field("shopTwoLivesButton", &GameManager::shopTwoLivesButton)
      .Field("shopSkipLevelButton", &GameManager::shopSkipLevelButton)
      .Field("restartSkipLevelButton", &GameManager::restartSkipLevelButton)
      .Field("testLevelMode", &GameManager::testLevelMode)
      .Field("currentLevelIndex", &GameManager::currentLevelIndex)
      .Check([](const GameManager& gm, engine::BuildContext& ctx) {
        for (const engine::Template* level : gm.levels) {
          if (!level) ctx.Fail("every entry of 'levels' must name a level template");
        }
      });

  registry.Add<PlayerStart>("PlayerStart")
      .Field("startInteractiveObject", &PlayerStart::startInteractiveObject)
      .Field("priceForCan", &PlayerStart::priceForCan)
      .Field("skyboxMaterial", &PlayerStart::skyboxMaterial)
      .Field("directLightIntensity", &PlayerStart::directLightIntensity)
      .Field("playerLightIntensity", &PlayerStart::playerLightIntensity)
      .Field("isBossLevel", &PlayerStart::isBossLevel)
      .Field("boss", &PlayerStart::boss)
      .Check([](const PlayerStart& start, engine::BuildContext& ctx) {
        if (!start.startInteractiveObject) ctx.Fail("a level needs a 'startInteractiveObject'");
        if (start.isBossLevel && !start.boss) ctx.Fail("a boss level needs its 'boss'");
      });

  registry.Add<WormCan>("WormCan");
}

}  // namespace game
