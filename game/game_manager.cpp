/*
 * Connects the game manager to the events, buttons and scene objects it works with. Bind registers
 * the scene fields and checks the level list. OnCreate subscribes to the events, finds the mute
 * button, settles the level index and asks for the analytics helper; OnFirstActivate starts the
 * level at that index, so it relies on OnCreate having run. The player and ad events belong to
 * their classes, not to one manager, which is why the subscriptions are stored and handed back in
 * OnDestroy.
 */
#include "game/game_manager.h"

#include <string>

#include "ads/ads_controller.h"
#include "engine/loader.h"
#include "engine/lookup.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/analytics_helper.h"
#include "player/player.h"
#include "tutorials/tutorials.h"
#include "ui/dialog.h"
#include "ui/mute_button.h"
#include "ui/onscreen_panel.h"
#include "ui/pause_panel.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"

namespace game {

void GameManager::OnCreate() {
  deathSubscription = Player::deathDelegate.Subscribe([this](InteractiveObjectType type) { PlayerIsDead(type); });
  winSubscription = Player::winDelegate.Subscribe([this] { PlayerWon(); });
  adFinishedSubscription = AdsController::adFinishedDelegate.Subscribe([this](GameState s) { AdFinished(s); });
  collectWormSubscription = collectWormDelegate.Subscribe([this] { CollectWorm(); });

  dialog->gameObject().SetActive(false);

  // The button is found by its path under the pause panel, not through a scene field, so renaming
  // or moving an object on that path breaks this lookup.
  engine::GameObject& mute = engine::NeedChild(pausePanel->gameObject(), "Menu Buttons/Constant Menu/Mute");
  muteButton = &engine::NeedComponent<MuteButton>(mute);
  engine::NeedComponent<engine::Button>(mute).AddListener([this] { MuteButtonPressed(); });

  // In test level mode the index given in the scene stands and the stored one is not read; either
  // goes through the range check below.
  if (!testLevelMode) currentLevelIndex = prefs().GetInt(Const::CURRENT_LEVEL_PREFS_KEY);
  // A stored index from a build with other levels must not reach the level
  // array; the stored key itself is left alone.
  KeepLevelIndexInRange();

  // Instance hands out a helper only while none exists; a manager created while one is alive gets
  // null here.
  analytics = AnalyticsHelper::Instance(runtime());

  loadLevelButton->AddListener([this] { LoadRandomLevel(); });
}

void GameManager::OnFirstActivate() {
  SetupUIEvents();
  StartLevelSetup(currentLevelIndex);
  log().Write("Max Level = " + std::to_string(prefs().GetInt(Const::MAX_LEVEL_PREFS_KEY)));
}

// The handlers capture this, so a subscription left behind would call into a destroyed manager at
// the next raise.
void GameManager::OnDestroy() {
  Player::deathDelegate.Unsubscribe(deathSubscription);
  Player::winDelegate.Unsubscribe(winSubscription);
  AdsController::adFinishedDelegate.Unsubscribe(adFinishedSubscription);
  collectWormDelegate.Unsubscribe(collectWormSubscription);
}

void GameManager::Bind(engine::TypeBuilder<GameManager>& type) {
  // The level list is a plain Field, as the check below reports an empty list and null entries
  // with messages of its own.
  type.Field("levels", &GameManager::levels)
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
        for (std::size_t i = 0; i < gm.levels.size(); ++i) {
          const engine::Template* level = gm.levels[i];
          // The checks rely on Fail not returning: level is dereferenced straight after this test,
          // and start after its own.
          if (!level) ctx.Fail("every entry of 'levels' must name a level template");
          // The search is given just the level's first root, so a '_PlayerStart' under another
          // root does not count.
          const engine::ObjectDesc* start = engine::FindDesc(level->roots.front(), "_PlayerStart");
          if (!start) ctx.Fail("level " + std::to_string(i) + " (" + level->file + ") has no child '_PlayerStart'");
          if (!engine::HasComponent(*start, "PlayerStart"))
            ctx.Fail("level " + std::to_string(i) + " (" + level->file + "): '_PlayerStart' has no PlayerStart");
        }
      });
}

}  // namespace game
