/*
 * Drives the pause panel through its views and checks which groups of buttons are up, then tests
 * the sliding of a single button group on its own. The panel cases reduce the active groups to a
 * short string, so a whole view is compared at once. Most cases run a frame after the first Show,
 * because panel and groups do their setup on first activation and the buttons are pressed after
 * that.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/button_appears.h"
#include "ui/mute_button.h"
#include "ui/pause_panel.h"
#include "ui_support.h"

using game::PausePanel;

namespace {

class PausePanelTest : public ::testing::Test {
 protected:
  PausePanelTest() {
    root = world.Place("templates/ui/pause_panel.json");
    panel = root->GetComponent<PausePanel>();
  }
  // "T" title, "D" quick-offer row, "M" main menu, "O" more options: those shown.
  std::string View() const {
    // "hidden" differs from an empty string, which means that the panel is up with all four groups
    // off.
    if (!root->ActiveSelf()) return "hidden";
    std::string out;
    if (root->Find("Game Title")->ActiveSelf()) out += 'T';
    if (root->Find("Dynamic Buttons")->ActiveSelf()) out += 'D';
    if (root->Find("Main Menu")->ActiveSelf()) out += 'M';
    if (root->Find("More Options")->ActiveSelf()) out += 'O';
    return out;
  }
  void Press(const char* path) { root->Find(path)->GetComponent<engine::Button>()->Click(); }

  ui_testing::UiWorld world;
  engine::GameObject* root = nullptr;
  PausePanel* panel = nullptr;
};

TEST_F(PausePanelTest, ViewsFollowPauseMoreOptionsResumeAndPauseAgain) {
  // The game hides the panel before it ever started, as play begins.
  panel->Hide();
  world.Step();
  EXPECT_EQ(View(), "hidden");

  panel->Show(0, false);
  world.Step();  // the panel's first activation
  EXPECT_EQ(View(), "TDM");
  Press("Main Menu/More Options");
  // More Options takes the place of the quick offers and the main menu, while the title stays.
  EXPECT_EQ(View(), "TO");
  panel->Hide();
  EXPECT_EQ(View(), "hidden");
  panel->Show(0, false);
  world.Step();
  EXPECT_EQ(View(), "TDM");
}

TEST_F(PausePanelTest, FirstActivationOfAShownPanelWakesEveryGroup) {
  // Activating the object directly bypasses Show, which would have picked a view, so all four
  // groups come up.
  root->SetActive(true);
  world.Step();
  EXPECT_EQ(View(), "TDMO");
  // Each group read its rect and the screen width then.
  for (const char* group : {"Dynamic Buttons", "Main Menu", "More Options"}) {
    EXPECT_NE(root->Find(group)->GetComponent<game::ButtonAppears>()->Rect(), nullptr) << group;
  }
  panel->Hide();
  // Once the groups have been woken, Show has to switch More Options off again to reach the normal
  // view.
  panel->Show(2, false);
  EXPECT_EQ(View(), "TDM");
}

TEST_F(PausePanelTest, ShowWithTheShopOpensOnMoreOptionsUnderTheTitle) {
  // This overload takes the shop flag in the middle; the view equals the one reached by pressing
  // More Options.
  panel->Show(0, /*showShop=*/true, false);
  world.Step();
  EXPECT_EQ(View(), "TO");
}

TEST_F(PausePanelTest, LoadLevelLeavesOnlyTheConstantButtons) {
  panel->Show(0, false);
  world.Step();
  Press("Main Menu/Level Select");
  // Empty rather than "hidden": the panel itself stays active, which the constant buttons below
  // depend on.
  EXPECT_EQ(View(), "");
  EXPECT_TRUE(root->Find("Menu Buttons/Constant Menu/Restart")->ActiveInHierarchy());
  EXPECT_TRUE(root->Find("Menu Buttons/Constant Menu/Mute")->ActiveInHierarchy());
}

TEST_F(PausePanelTest, TheMuteButtonSwitchesItsSprite) {
  panel->Show(0, false);
  world.Step();
  auto* mute = root->Find("Menu Buttons/Constant Menu/Mute")->GetComponent<game::MuteButton>();
  // A reference, not a copy, so the checks below see the sprite change after Off and On.
  const std::string& sprite =
      root->Find("Menu Buttons/Constant Menu/Mute/Image")->GetComponent<engine::Image>()->sprite;
  mute->Off();
  EXPECT_EQ(sprite, mute->offSprite);
  mute->On();
  EXPECT_EQ(sprite, mute->onSprite);
  // If both names were equal, the two checks above would pass without any switching.
  EXPECT_NE(mute->onSprite, mute->offSprite);
}

// A group alone in a canvas that scales reference pixels by one half.
class ButtonAppearsTest : public ::testing::Test {
 protected:
  ButtonAppearsTest() {
    world.runtime->SetScreenSize(540, 960);
    group = world.scene().CreateObject("Group", world.canvas);
    rect = group->AddComponent<engine::RectTransform>();
    rect->offsetMin = {-100, -50};
    rect->offsetMax = {100, 50};
    buttons = group->AddComponent<game::ButtonAppears>();
  }
  ui_testing::UiWorld world;
  engine::GameObject* group = nullptr;
  engine::RectTransform* rect = nullptr;
  game::ButtonAppears* buttons = nullptr;
};

TEST_F(ButtonAppearsTest, ScrollsMoveTheGroupByWholeScreenWidths) {
  // The group reads its rect and the screen width on first activation, so scrolling has an effect
  // only after this frame.
  world.Step();
  const engine::ScreenRect start = rect->Rect();
  buttons->ScrollLeft();
  buttons->ScrollLeft();
  buttons->ScrollRight();
  const engine::ScreenRect end = rect->Rect();
  // Two steps left and one right leave one screen width to the left, 540 screen pixels. With the
  // canvas scale of one half that is 1080 units in the group's offsets.
  EXPECT_FLOAT_EQ(end.min.x, start.min.x - 540);
  EXPECT_FLOAT_EQ(end.max.x, start.max.x - 540);
  EXPECT_FLOAT_EQ(end.Size().x, start.Size().x);
  EXPECT_FLOAT_EQ(end.min.y, start.min.y);
  // Hiding and showing keeps the offset.
  buttons->Hide();
  buttons->Show();
  EXPECT_FLOAT_EQ(rect->Rect().min.x, end.min.x);
}

TEST_F(ButtonAppearsTest, AGroupNeverActiveIgnoresScrolls) {
  // Deactivated before the first frame, the group never gets its rect or the screen width.
  group->SetActive(false);
  world.Step();
  buttons->ScrollLeft();
  // One step left and two right do not cancel out, so a scroll that took effect would show in the
  // offsets.
  buttons->ScrollRight();
  buttons->ScrollRight();
  EXPECT_FLOAT_EQ(rect->offsetMin.x, -100);
  EXPECT_FLOAT_EQ(rect->offsetMax.x, 100);
}

}  // namespace
