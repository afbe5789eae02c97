#include <algorithm>

#include "engine/audio_source.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "ui/button_appears.h"
#include "ui/dialog.h"
#include "engine/loader.h"
#include "world/game_flow.h"
#include "ui/level_select.h"
#include "ui/ui_effects.h"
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
      .Field("levelCaption", &LocalizationController::levelCaption)
      .Field("levelSelectButton", &LocalizationController::levelSelectButton)
      .Field("levelSelectTitles", &LocalizationController::levelSelectTitles)
      .Check([](const LocalizationController& l, engine::BuildContext& ctx) {
        if (l.russianFont.empty()) ctx.Fail("'russianFont' must name a font with Cyrillic glyphs");
        if (ctx.DryRun()) return;
        for (const auto& entry : LocalizationController::Table()) {
          if (!(l.*entry.field) && !entry.optional) {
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
      .Field("levelSelect", &PausePanel::levelSelect)
      .Field("backButton", &PausePanel::backButton)
      .Field("resumeButton", &PausePanel::resumeButton)
      .Check([](const PausePanel& p, engine::BuildContext& ctx) {
        if (!ctx.DryRun() && (!p.gameTitle || !p.dynamicButtons || !p.mainMenu || !p.moreOptions ||
                              !p.moreOptionsButton || !p.loadLevelButton)) {
          ctx.Fail("a pause panel needs every one of its fields");
        }
      });
  registry.Add<LevelItem>("LevelItem")
      .Field("levelNumber", &LevelItem::levelNumber)
      .Field("numberText", &LevelItem::numberText)
      .Field("lockImage", &LevelItem::lockImage)
      .Field("isClickable", &LevelItem::isClickable)
      .Field("canIcons", &LevelItem::canIcons)
      .Field("currentMark", &LevelItem::currentMark)
      .Field("bossMark", &LevelItem::bossMark)
      .Field("lockedSound", &LevelItem::lockedSound)
      .Check([](const LevelItem& item, engine::BuildContext& ctx) {
        for (const engine::Image* can : item.canIcons) {
          if (!can) ctx.Fail("'canIcons' holds a null");
        }
        // Checked in the template's own dry run too: the cells are only made
        // when the level select first opens, long after the scene loaded.
        if (!item.numberText || !item.lockImage) ctx.Fail("a level cell needs 'numberText' and 'lockImage'");
        if (!item.gameObject().GetComponent<engine::Button>()) ctx.Fail("a level cell needs a Button on its object");
      });
  registry.Add<LoadLevelSubpanel>("LoadLevelSubpanel")
      .Field("visibleName", &LoadLevelSubpanel::visibleName)
      .Field("vertical", &LoadLevelSubpanel::vertical)
      .Field("horizontal", &LoadLevelSubpanel::horizontal)
      .Field("startIndex", &LoadLevelSubpanel::startIndex)
      .Field("isLastSubpanel", &LoadLevelSubpanel::isLastSubpanel)
      .Field("backButton", &LoadLevelSubpanel::backButton)
      .Field("titleText", &LoadLevelSubpanel::titleText)
      .Field("forwardButton", &LoadLevelSubpanel::forwardButton)
      .Field("levelListPanel", &LoadLevelSubpanel::levelListPanel)
      .Field("needGeneration", &LoadLevelSubpanel::needGeneration)
      .Field("levelItem", &LoadLevelSubpanel::levelItem)
      .Check([](const LoadLevelSubpanel& page, engine::BuildContext& ctx) {
        // The cells place themselves in a grid of 5 columns and 6 rows.
        if (page.horizontal != 5 || page.vertical != 6) ctx.Fail("a page is 5 cells across and 6 down");
        if (page.startIndex < 0) ctx.Fail("'startIndex' must not be negative");
        if (page.needGeneration && !page.levelItem) ctx.Fail("a page that makes its cells needs 'levelItem'");
        if (page.levelItem) {
          const auto& parts = page.levelItem->roots.at(0).components;
          const bool cell = std::any_of(parts.begin(), parts.end(), [](const engine::ComponentDesc& c) {
            return c.type->name == "LevelItem";
          });
          if (!cell) ctx.Fail("'levelItem' must be a template whose root has a LevelItem");
        }
        if (!ctx.DryRun() && (!page.backButton || !page.forwardButton || !page.levelListPanel)) {
          ctx.Fail("a page needs 'backButton', 'forwardButton' and 'levelListPanel'");
        }
      });
  registry.Add<LoadLevelPanel>("LoadLevelPanel")
      .Field("subpanels", &LoadLevelPanel::subpanels)
      .Field("gameManager", &LoadLevelPanel::gameManager)
      .Check([](const LoadLevelPanel& panel, engine::BuildContext& ctx) {
        if (ctx.DryRun()) return;
        if (!panel.gameManager || panel.subpanels.empty()) ctx.Fail("a level select needs 'gameManager' and 'subpanels'");
        int capacity = 0, next = 0;
        for (const LoadLevelSubpanel* page : panel.subpanels) {
          if (!page) ctx.Fail("'subpanels' holds a null");
          if (page->startIndex != next) ctx.Fail("each page must start where the one before it ends");
          capacity += page->Capacity();
          next = page->startIndex + page->Capacity();
        }
        if (capacity < panel.gameManager->LevelCount()) {
          ctx.Fail("the pages hold " + std::to_string(capacity) + " levels, the game has " +
                   std::to_string(panel.gameManager->LevelCount()));
        }
      });
  registry.Add<TextVibe>("TextVibe")
      .Field("frequency", &TextVibe::frequency)
      .Field("amplitude", &TextVibe::amplitude)
      .Field("part", &TextVibe::part)
      .Check([](const TextVibe& vibe, engine::BuildContext& ctx) {
        // The pulse divides by it.
        if (vibe.part == 0) ctx.Fail("'part' must not be 0");
        if (!ctx.DryRun() && !vibe.gameObject().GetComponent<engine::RectTransform>()) {
          ctx.Fail("a TextVibe belongs on an object with a Rect");
        }
      });
  registry.Add<HideOnTouch>("HideOnTouch");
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
