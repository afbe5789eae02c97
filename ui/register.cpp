#include "engine/registry.h"
#include "engine/ui.h"
#include "ui/button_appears.h"
#include "ui/dialog.h"
#include "ui/mute_button.h"
#include "ui/onscreen_panel.h"
#include "ui/pause_button.h"
#include "ui/pause_panel.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"

namespace game {

void RegisterGameUiComponents(engine::ComponentRegistry& registry) {
  registry.Add<OnscreenPanel>("OnscreenPanel");
  registry.Add<WinPanel>("WinPanel");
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
      .Field("onSprite", &MuteButton::onSprite)
      .Field("offSprite", &MuteButton::offSprite);
  registry.Add<PauseButton>("PauseButton")
      .Field("onSprite", &PauseButton::onSprite)
      .Field("offSprite", &PauseButton::offSprite);
}

}  // namespace game
