/*
 * Makes the UI components known to the engine's registry, each under a string equal to its class
 * name.
 */
#include "engine/registry.h"
#include "ui/button_appears.h"
#include "ui/dialog.h"
#include "ui/level_select.h"
#include "ui/localization.h"
#include "ui/mute_button.h"
#include "ui/onscreen_panel.h"
#include "ui/pause_button.h"
#include "ui/pause_panel.h"
#include "ui/restart_panel.h"
#include "ui/ui_effects.h"
#include "ui/win_panel.h"

namespace game {

void RegisterGameUiComponents(engine::ComponentRegistry& registry) {
  // Bind is used for types with a static Bind that describes their fields, children or checks,
  // such as PausePanel; RestartPanel and HideOnTouch declare none and go through Add. Renaming a
  // string changes the name the type is registered under.
  registry.Bind<OnscreenPanel>("OnscreenPanel");
  registry.Bind<WinPanel>("WinPanel");
  registry.Add<RestartPanel>("RestartPanel");
  registry.Bind<Dialog>("Dialog");
  registry.Bind<LocalizationController>("LocalizationController");
  registry.Bind<PausePanel>("PausePanel");
  registry.Bind<LevelItem>("LevelItem");
  registry.Bind<LoadLevelSubpanel>("LoadLevelSubpanel");
  registry.Bind<LoadLevelPanel>("LoadLevelPanel");
  registry.Bind<TextVibe>("TextVibe");
  registry.Add<HideOnTouch>("HideOnTouch");
  registry.Add<ButtonAppears>("ButtonAppears");
  registry.Bind<MuteButton>("MuteButton");
  registry.Bind<PauseButton>("PauseButton");
}

}  // namespace game
