/*
 * Places the win, restart and dialog templates under a canvas and checks what a player would see:
 * active objects, lit icons and texts. The win panel is driven through a table of payouts, the
 * restart panel through its own SetActive. The dialog cases follow one path: Show stores a
 * question and its asker, a frame binds the buttons, and a click sends the answer back through the
 * receiver interface and hides the dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"
#include "ui_support.h"

using ui_testing::Icons;

namespace {

TEST(WinPanelTest, ShowsWhatTheLevelPaid) {
  struct Case {
    const char* name;
    bool boss;
    int amount, price;
    const char* icons;  // cans (normal) or lives (boss)
    const char* text;
  };
  // The text is amount times price: 2 cans at 150 give "+300*". Seven lives at 50 give "+350*"
  // although just five icons exist, so the icon row fills up while the payout keeps counting.
  const Case cases[] = {
      {"two of three cans at 150", false, 2, 150, "110", "+300*"},
      {"no can", false, 0, 150, "000", "+0*"},
      {"a boss won with no life left", true, 0, 200, "00000", "+0*"},
      {"a boss won with seven lives", true, 7, 50, "11111", "+350*"},
  };
  ui_testing::UiWorld world;
  engine::GameObject* root = world.Place("templates/ui/win_panel.json");
  auto* panel = root->GetComponent<game::WinPanel>();
  ASSERT_FALSE(root->ActiveSelf());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One panel serves all rows, so hiding it first makes each row prove that showing activates
    // it. Reuse also proves that icons go dark again, as from "110" to "000".
    root->SetActive(false);
    if (c.boss) {
      panel->ShowForBoss(c.amount, c.price);
    } else {
      panel->Show(c.amount, c.price);
    }
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_EQ(root->Find("Worm Cans")->ActiveSelf(), !c.boss);
    EXPECT_EQ(root->Find("Lifes Panel")->ActiveSelf(), c.boss);
    // Life icons are numbered from 0 and can icons from 1.
    EXPECT_EQ(c.boss ? Icons(*root, "Lifes Panel/Life ", 0, 5) : Icons(*root, "Worm Cans/Worm Can ", 1, 3), c.icons);
    EXPECT_EQ(ui_testing::TextAt(*root, "Worms Counter/Worms"), c.text);
  }
  // The whole panel is the button that goes on.
  EXPECT_NE(root->GetComponent<engine::Button>(), nullptr);
}

TEST(RestartPanelTest, ShowsAndHidesItselfAndCarriesTheSkipOffer) {
  ui_testing::UiWorld world;
  engine::GameObject* root = world.Place("templates/ui/restart_panel.json");
  auto* panel = root->GetComponent<game::RestartPanel>();
  panel->SetActive(true);
  EXPECT_TRUE(root->ActiveInHierarchy());
  panel->SetActive(false);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_NE(root->GetComponent<engine::Button>(), nullptr);
  EXPECT_NE(root->Find("Skip Level")->GetComponent<engine::Button>(), nullptr);
}

// Notes the answers it gets; may ask again from inside an answer.
struct Asker : game::IDialogResultReciever {
  std::vector<std::string> heard;
  game::Dialog* askAgain = nullptr;
  void YesResult() override {
    // The answer is noted before asking again, so `heard` keeps the order in which answers came.
    heard.push_back("yes");
    if (askAgain) askAgain->Show(0, this);
  }
  void NoResult() override { heard.push_back("no"); }
};

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    root = world.Place("templates/ui/dialog.json");
    dialog = root->GetComponent<game::Dialog>();
  }
  // Clicks the button component directly. The dialog must have been through a frame since it was
  // first shown, or no handler is bound yet.
  void Press(const char* button) { root->Find(button)->GetComponent<engine::Button>()->Click(); }

  ui_testing::UiWorld world;
  engine::GameObject* root = nullptr;
  game::Dialog* dialog = nullptr;
};

TEST_F(DialogTest, EachAnswerGoesOnceToTheAskerAndHidesTheDialog) {
  for (const char* button : {"Yes", "No"}) {
    SCOPED_TRACE(button);
    // A fresh asker per button makes a list of exactly one entry proof that the answer came once,
    // and that the earlier asker's question is over.
    Asker asker;
    dialog->Show(0, &asker);
    world.Step();  // the buttons are bound at the dialog's first activation
    EXPECT_EQ(ui_testing::TextAt(*root, "Title"), "not enough worms");
    EXPECT_NE(ui_testing::TextAt(*root, "Message").find("enough worms"), std::string::npos);
    Press(button);
    EXPECT_EQ(asker.heard, (std::vector<std::string>{std::string(button) == "Yes" ? "yes" : "no"}));
    EXPECT_FALSE(root->ActiveSelf());
  }
}

TEST_F(DialogTest, OnlyTheLatestAskerHearsTheAnswer) {
  Asker first, second;
  dialog->Show(0, &first);
  // The second Show comes while the first question is still open and takes over its answer.
  dialog->Show(0, &second);
  world.Step();
  Press("No");
  EXPECT_TRUE(first.heard.empty());
  EXPECT_EQ(second.heard, (std::vector<std::string>{"no"}));
}

TEST_F(DialogTest, AnAskerThatAsksAgainFromItsAnswerSeesTheDialogHidden) {
  Asker asker;
  asker.askAgain = dialog;
  dialog->Show(1, &asker);
  world.Step();
  EXPECT_EQ(ui_testing::TextAt(*root, "Title"), "confirmation");
  Press("Yes");
  EXPECT_EQ(asker.heard, (std::vector<std::string>{"yes"}));
  // YesResult called Show again during the click, yet the dialog ends up hidden: a follow-up
  // question asked from inside an answer does not stay up.
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(DialogTest, AnUnknownMessageShowsEmptyTextsAndSaysSo) {
  Asker asker;
  // No frame is run, since nothing is pressed: the texts are already in place when Show returns.
  dialog->Show(5, &asker);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(ui_testing::TextAt(*root, "Title"), "");
  EXPECT_TRUE(world.Logged("Dialog: no message 5"));
}

}  // namespace
