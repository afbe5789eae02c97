/*
 * Moves the pause menu between its views by hiding what the next view must not show and then
 * showing its own groups. The button listeners are attached at first activation and call the same
 * methods as outside callers. Show() stores the level and ad flag, which the back button and the
 * level select use later.
 */
#include "ui/pause_panel.h"

#include <algorithm>
#include <array>

#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "world/game_flow.h"
#include "world/const.h"
#include "ui/button_appears.h"
#include "ui/level_select.h"

namespace game {

void PausePanel::OnFirstActivate() {
  moreOptionsButton->AddListener([this] { ShowMoreOptions(); });
  loadLevelButton->AddListener([this] { ShowLoadLevel(); });
  // The listener reads both members when pressed, so it returns with the values of the latest
  // Show().
  if (backButton) backButton->AddListener([this] { Show(currentLevel, noAds); });
  // Each group runs its own first activation. When the panel was switched
  // before it started (hidden and shown again by the game), the groups keep
  // that view rather than all showing at once.
  const std::array<ButtonAppears*, 3> groups{dynamicButtons, mainMenu, moreOptions};
  // Recorded before each group is switched on, since that step overwrites the state to be
  // restored.
  std::array<bool, 3> visible{};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    visible[i] = groups[i]->gameObject().ActiveSelf();
    groups[i]->gameObject().SetActive(true);
  }
  if (viewChosen) {
    // With visible = {true, true, false}, only the third group is switched off again.
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i]->gameObject().SetActive(visible[i]);
  }
}

void PausePanel::Show(int level, bool withoutAds) {
  // Set before the panel is activated, because OnFirstActivate() reads it to decide whether to
  // restore the groups.
  viewChosen = true;
  currentLevel = level;
  noAds = withoutAds;
  gameObject().SetActive(true);
  if (levelSelect) levelSelect->Hide();
  moreOptions->Hide();
  ShowBack(false);
  gameTitle->SetActive(true);
  dynamicButtons->Show();
  mainMenu->Show();
}

// The parameters hide the members of the same name; the two-argument overload stores them, and the
// shop then replaces the main view.
void PausePanel::Show(int currentLevel, bool showShop, bool noAds) {
  Show(currentLevel, noAds);
  if (showShop) ShowMoreOptions();
}

void PausePanel::Hide() {
  viewChosen = true;
  gameObject().SetActive(false);
  moreOptions->Hide();
}

void PausePanel::ShowMoreOptions() {
  viewChosen = true;
  ShowBack(true);
  dynamicButtons->Hide();
  mainMenu->Hide();
  moreOptions->Show();
}

void PausePanel::ShowLoadLevel() {
  viewChosen = true;
  gameTitle->SetActive(false);
  dynamicButtons->Hide();
  mainMenu->Hide();
  ShowBack(true);
  // The progress is built anew at each opening, with the level stored by the last Show(), or 0
  // before one.
  if (levelSelect && levelSelect->gameManager)
    levelSelect->Show(LevelProgress(prefs(), levelSelect->gameManager->LevelCount(), currentLevel));
}

void PausePanel::ShowBack(bool shown) {
  if (backButton) backButton->gameObject().SetActive(shown);
}

void PausePanel::Bind(engine::TypeBuilder<PausePanel>& type) {
  type.Field("gameTitle", &PausePanel::gameTitle)
      .Field("dynamicButtons", &PausePanel::dynamicButtons)
      .Field("mainMenu", &PausePanel::mainMenu)
      .Field("moreOptions", &PausePanel::moreOptions)
      .Field("moreOptionsButton", &PausePanel::moreOptionsButton)
      .Field("loadLevelButton", &PausePanel::loadLevelButton)
      .Field("levelSelect", &PausePanel::levelSelect)
      .Field("backButton", &PausePanel::backButton)
      .Field("resumeButton", &PausePanel::resumeButton)
      .Check([](const PausePanel& p, engine::BuildContext& ctx) {
        // The level select, back button and resume button are left out because they may be null. A
        // dry run skips the check.
        if (!ctx.DryRun() && (!p.gameTitle || !p.dynamicButtons || !p.mainMenu || !p.moreOptions ||
                              !p.moreOptionsButton || !p.loadLevelButton)) {
          ctx.Fail("a pause panel needs every one of its fields");
        }
      });
}

}  // namespace game
