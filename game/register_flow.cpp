/*
 * Describes the game flow's component types to the registry: for each one its name in the data,
 * the fields that fill its members, and a check of the result. The check of GameManager reaches
 * furthest, going from the level list into each template's description, so that level setup can
 * later look up "_PlayerStart" and its component without handling their absence. The PlayerStart
 * check then covers what the setup reads from that component.
 */
#include "ads/ads_controller.h"
#include "bosses/boss.h"
#include "engine/loader.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/game_manager.h"
#include "game/loading_controller.h"
#include "world/player_start.h"
#include "world/interactive_object.h"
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
        // The pointer is demanded only outside a dry run; LoadScene writes through it on every
        // pass of its loop without testing it.
        if (!ctx.DryRun() && !c.progressBar) ctx.Fail("'progressBar' must name the bar's rect");
      });
  registry.Add<LoadingLocalization>("LoadingLocalization")
      .Field("russianFont", &LoadingLocalization::russianFont)
      .Check([](const LoadingLocalization& l, engine::BuildContext& ctx) {
        if (l.russianFont.empty()) ctx.Fail("'russianFont' must name a font with Cyrillic glyphs");
        // OnCreate uses this Text unchecked when the language is Russian, so on another system a
        // missing one would go unnoticed without this test.
        if (!ctx.DryRun() && !l.gameObject().GetComponent<engine::Text>()) {
          ctx.Fail("a loading localization belongs on an object with a Text");
        }
      });
  // The panels, buttons and lights are required because level setup and the button wiring use them
  // without null tests. "levels" is a plain field, with its own message for an empty list in the
  // check below.
  registry.Add<GameManager>("GameManager")
      .Field("levels", &GameManager::levels)
      .RequiredField("tutorials", &GameManager::tutorials)
      .RequiredField("player", &GameManager::player)
      .RequiredField("adsController", &GameManager::adsController)
      .RequiredField("virtualCamera", &GameManager::virtualCamera)
      .RequiredField("directLight", &GameManager::directLight)
      .RequiredField("playerLight", &GameManager::playerLight)
      .RequiredField("pausePanel", &GameManager::pausePanel)
      .RequiredField("onscreenPanel", &GameManager::onscreenPanel)
      .RequiredField("restartPanel", &GameManager::restartPanel)
      .RequiredField("winPanel", &GameManager::winPanel)
      .RequiredField("loadingPanel", &GameManager::loadingPanel)
      .RequiredField("levelNumberText", &GameManager::levelNumberText)
      .RequiredField("dialog", &GameManager::dialog)
      .RequiredField("dynamicHelmetButton", &GameManager::dynamicHelmetButton)
      .RequiredField("dynamicWatchAdButton", &GameManager::dynamicWatchAdButton)
      .RequiredField("dynamicTwoLivesButton", &GameManager::dynamicTwoLivesButton)
      .RequiredField("dynamicSkipLevelButton", &GameManager::dynamicSkipLevelButton)
      .RequiredField("loadLevelButton", &GameManager::loadLevelButton)
      .RequiredField("shopHelmetButton", &GameManager::shopHelmetButton)
      .RequiredField("shopWatchAdButton", &GameManager::shopWatchAdButton)
      .RequiredField("shopTwoLivesButton", &GameManager::shopTwoLivesButton)
      .RequiredField("shopSkipLevelButton", &GameManager::shopSkipLevelButton)
      .RequiredField("restartSkipLevelButton", &GameManager::restartSkipLevelButton)
      .Field("testLevelMode", &GameManager::testLevelMode)
      .Field("currentLevelIndex", &GameManager::currentLevelIndex)
      .Check([](const GameManager& gm, engine::BuildContext& ctx) {
        // Every level of the list is checked when the scene loads, so that a
        // broken level stops the start instead of the play that reaches it.
        if (gm.levels.empty()) ctx.Fail("'levels' names no level: the game has nothing to play");
        // The messages count from 0, like currentLevelIndex, while the cover shows the number plus
        // one: "level 2" here is the level the player sees as 3.
        for (std::size_t i = 0; i < gm.levels.size(); ++i) {
          const engine::Template* level = gm.levels[i];
          // The order of these tests matters: the template is used on the next line, and the
          // object found there is used by the last test. Each step counts on Fail not returning.
          if (!level) ctx.Fail("every entry of 'levels' must name a level template");
          // Only the first root is searched, the same place where IsBossLevel looks, so
          // "_PlayerStart" has to sit under that root. front() needs the template to have at least
          // one.
          const engine::ObjectDesc* start = engine::FindDesc(level->roots.front(), "_PlayerStart");
          if (!start) ctx.Fail("level " + std::to_string(i) + " (" + level->file + ") has no child '_PlayerStart'");
          // The name alone is not enough: SetupPlayerForCurrentLevel asks for a child of this name
          // that carries a PlayerStart.
          if (!engine::HasComponent(*start, "PlayerStart"))
            ctx.Fail("level " + std::to_string(i) + " (" + level->file + "): '_PlayerStart' has no PlayerStart");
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
        // Setup places the player at this object's landing position and makes it the player's
        // current one.
        if (!start.startInteractiveObject) ctx.Fail("a level needs a 'startInteractiveObject'");
        // Zero passes; only a price below it is refused.
        if (start.priceForCan < 0) ctx.Fail("'priceForCan' may not be negative");
        // An ordinary level may leave "boss" empty, since setup touches it only when isBossLevel
        // is set.
        if (start.isBossLevel && !start.boss) ctx.Fail("a boss level needs its 'boss'");
      });
}

}  // namespace game
