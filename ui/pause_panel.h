#pragma once
// The full-screen menu of a paused game: the title, the quick-offer row, the
// main menu and the more-options (shop) group. The panel only switches which
// of them are visible; the game manager gives the buttons their actions.
//
// Views: title + quick-offer row + main menu (Show), title + more options
// (ShowMoreOptions), the level-select screen over the constant buttons
// (ShowLoadLevel). A back button takes the two latter views to the main
// one; a resume button, on in every view, returns to play (the game manager
// gives it its action, as the panel's own background has).
// Below the panel: "Menu Buttons/Constant Menu/Mute" (with a MuteButton) and
// "Menu Buttons/Constant Menu/Restart".
#include "engine/component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class ButtonAppears;
class LoadLevelPanel;

class PausePanel : public engine::Component {
 public:
  // Editor fields.
  engine::GameObject* gameTitle = nullptr;
  ButtonAppears* dynamicButtons = nullptr;
  ButtonAppears* mainMenu = nullptr;
  ButtonAppears* moreOptions = nullptr;
  engine::Button* moreOptionsButton = nullptr;
  engine::Button* loadLevelButton = nullptr;
  // The level-select screen that the load-level button opens (may be null).
  LoadLevelPanel* levelSelect = nullptr;
  engine::Button* backButton = nullptr;    // may be null
  engine::Button* resumeButton = nullptr;  // may be null

  void Show(int currentLevel, bool noAds);
  void Show(int currentLevel, bool showShop, bool noAds);
  void Hide();
  void ShowMoreOptions();
  void ShowLoadLevel();

  void OnFirstActivate() override;
  static void Bind(engine::TypeBuilder<PausePanel>& type);

 private:
  void ShowBack(bool shown);
  // A view chosen before the panel's first activation is kept by it.
  bool viewChosen = false;
  int currentLevel = 0;
  bool noAds = false;
};

}  // namespace game
