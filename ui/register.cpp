#include "engine/registry.h"
#include "engine/ui.h"
#include "ui/button_appears.h"
#include "ui/dialog.h"
#include "ui/localization.h"
#include "ui/mute_button.h"
#include "ui/onscreen_panel.h"
#include "ui/pause_button.h"
#include "ui/pause_panel.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"

namespace game {

void RegisterGameUiComponents(engine::ComponentRegistry& registry) {
  registry.Add<OnscreenPanel>("OnscreenPanel")
      .Child("wormsPanel", &OnscreenPanel::wormsPanel, "Worm Cans")
      .Children("wormCans", &OnscreenPanel::wormCans, {"Worm Cans/Worm Can 1", "Worm Cans/Worm Can 2", "Worm Cans/Worm Can 3"})
      .Child("lifesPanel", &OnscreenPanel::lifesPanel, "Player Lifes")
      .Children("lifes", &OnscreenPanel::lifes,
             {"Player Lifes/Life 0", "Player Lifes/Life 1", "Player Lifes/Life 2", "Player Lifes/Life 3", "Player Lifes/Life 4"})
      .Child("wormsCountText", &OnscreenPanel::wormsCountText, "Score/Text")
      .Child("pauseButton", &OnscreenPanel::pauseButton, "Interactive Buttons/Pause");
  registry.Add<WinPanel>("WinPanel")
      .Child("wormsPanel", &WinPanel::wormsPanel, "Worm Cans")
      .Children("wormCans", &WinPanel::wormCans, {"Worm Cans/Worm Can 1", "Worm Cans/Worm Can 2", "Worm Cans/Worm Can 3"})
      .Child("lifesPanel", &WinPanel::lifesPanel, "Lifes Panel")
      .Children("lifes", &WinPanel::lifes,
             {"Lifes Panel/Life 0", "Lifes Panel/Life 1", "Lifes Panel/Life 2", "Lifes Panel/Life 3", "Lifes Panel/Life 4"})
      .Child("wormsCountText", &WinPanel::wormsCountText, "Worms Counter/Worms");
  registry.Add<RestartPanel>("RestartPanel");

  registry.Add<Dialog>("Dialog")
      .Field("titles", &Dialog::titles)
      .Field("messages", &Dialog::messages)
      .Field("titleText", &Dialog::titleText)
      .Field("messageText", &Dialog::messageText)
      .Field("yesButton", &Dialog::yesButton)
      .Field("noButton", &Dialog::noButton)
      .Check([](const Dialog& d, engine::BuildContext& ctx) {
        // The Russian texts are written into entries 0 and 1.
        if (d.titles.size() != d.messages.size() || d.titles.size() < 2) {
          ctx.Fail("'titles' and 'messages' must be parallel, with at least 2 entries each");
        }
        if (!ctx.DryRun() && (!d.titleText || !d.messageText || !d.yesButton || !d.noButton)) {
          ctx.Fail("a dialog needs 'titleText', 'messageText', 'yesButton' and 'noButton'");
        }
      });

  registry.Add<LocalizationController>("LocalizationController")
      .Field("restartCompletedProgress", &LocalizationController::restartCompletedProgress)
      .Field("restartSkipLevel", &LocalizationController::restartSkipLevel)
      .Field("winLevelIsCompleted", &LocalizationController::winLevelIsCompleted)
      .Field("winTapToContinue", &LocalizationController::winTapToContinue)
      .Field("restartTapToRestart", &LocalizationController::restartTapToRestart)
      .Field("startTapToStart", &LocalizationController::startTapToStart)
      .Field("dynamicHelmetButton", &LocalizationController::dynamicHelmetButton)
      .Field("dynamicWatchAdButton", &LocalizationController::dynamicWatchAdButton)
      .Field("dynamicWatchAdDescButton", &LocalizationController::dynamicWatchAdDescButton)
      .Field("dynamicTwoLivesButton", &LocalizationController::dynamicTwoLivesButton)
      .Field("dynamicSkipLevelButton", &LocalizationController::dynamicSkipLevelButton)
      .Field("menuMoreButton", &LocalizationController::menuMoreButton)
      .Field("soundOnOffButton", &LocalizationController::soundOnOffButton)
      .Field("restartButton", &LocalizationController::restartButton)
      .Field("loadLevelButton", &LocalizationController::loadLevelButton)
      .Field("loadLevelButtonDesc", &LocalizationController::loadLevelButtonDesc)
      .Field("shopHelmetButton", &LocalizationController::shopHelmetButton)
      .Field("shopWatchAdButton", &LocalizationController::shopWatchAdButton)
      .Field("shopSkipLevelButton", &LocalizationController::shopSkipLevelButton)
      .Field("shopTwoLivesButton", &LocalizationController::shopTwoLivesButton)
      .Field("wormCurrencyTexts", &LocalizationController::wormCurrencyTexts)
      .Field("dialogMessage", &LocalizationController::dialogMessage)
      .Field("dialogYes", &LocalizationController::dialogYes)
      .Field("dialogNo", &LocalizationController::dialogNo)
      .Field("tip", &LocalizationController::tip)
      .Field("russianFont", &LocalizationController::russianFont)
      .Field("levelSelectButton", &LocalizationController::levelSelectButton)
      .Field("levelSelectTitles", &LocalizationController::levelSelectTitles)
      .Check([](const LocalizationController& l, engine::BuildContext& ctx) {
        if (l.russianFont.empty()) ctx.Fail("'russianFont' must name a font with Cyrillic glyphs");
        if (ctx.DryRun()) return;
        for (const auto& entry : LocalizationController::Table()) {
          if (!(l.*entry.field) && entry.field != &LocalizationController::levelSelectButton) {
            ctx.Fail(std::string("'") + entry.name + "' must be set");
          }
        }
        if (!l.dialogMessage || !l.dialogYes || !l.dialogNo || !l.tip) {
          ctx.Fail("'dialogMessage', 'dialogYes', 'dialogNo' and 'tip' must be set");
        }
        for (const engine::Text* t : l.wormCurrencyTexts) {
          if (!t) ctx.Fail("'wormCurrencyTexts' holds a null");
        }
        for (const engine::Text* t : l.levelSelectTitles) {
          if (!t) ctx.Fail("'levelSelectTitles' holds a null");
        }
      });

  registry.Add<PausePanel>("PausePanel")
      .Field("gameTitle", &PausePanel::gameTitle)
      .Field("dynamicButtons", &PausePanel::dynamicButtons)
      .Field("mainMenu", &PausePanel::mainMenu)
      .Field("moreOptions", &PausePanel::moreOptions)
      .Field("moreOptionsButton", &PausePanel::moreOptionsButton)
      .Field("loadLevelButton", &PausePanel::loadLevelButton)
      .Check([](const PausePanel& p, engine::BuildContext& ctx) {
        if (!ctx.DryRun() && (!p.gameTitle || !p.dynamicButtons || !p.mainMenu || !p.moreOptions ||
                              !p.moreOptionsButton || !p.loadLevelButton)) {
          ctx.Fail("a pause panel needs every one of its fields");
        }
      });
  registry.Add<ButtonAppears>("ButtonAppears");
  registry.Add<MuteButton>("MuteButton")
      .Child("buttonImage", &MuteButton::buttonImage, "Image")
      .Field("onSprite", &MuteButton::onSprite)
      .Field("offSprite", &MuteButton::offSprite);
  registry.Add<PauseButton>("PauseButton")
      .Field("onSprite", &PauseButton::onSprite)
      .Field("offSprite", &PauseButton::offSprite);
}

}  // namespace game
