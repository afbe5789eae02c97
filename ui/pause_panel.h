#pragma once
// The full-screen menu of a paused game: the title, the quick-offer row, the
// main menu and the more-options (shop) group. The panel only switches which
// of them are visible; the game manager gives the buttons their actions.
//
// Views: title + quick-offer row + main menu (Show), title + more options
// (ShowMoreOptions), the level-select screen over the constant buttons
// (ShowLoadLevel).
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

  void Show(int currentLevel, bool noAds);
  void Show(int currentLevel, bool showShop, bool noAds);
  void Hide();
  void ShowMoreOptions();
  void ShowLoadLevel();

  void OnFirstActivate() override;

 private:
  // A view chosen before the panel's first activation is kept by it.
  bool viewChosen = false;
  int currentLevel = 0;
};

}  // namespace game
