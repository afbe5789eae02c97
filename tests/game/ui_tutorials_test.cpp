/*
 * Checks how the tutorial manager picks a demonstration for a level, starts it and stops it,
 * together with the tip text and the tutorial camera. Two parallel lists link levels to
 * demonstrations: the position of a level number in `indexes` is the position of its demonstration
 * in `tutorialsArray`. Start builds both and runs the first frame; the cases then call Show and
 * Hide with level numbers and read the state back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "tutorials/tutorial_camera.h"
#include "tutorials/tutorial_for_level.h"
#include "tutorials/tutorials.h"
#include "ui_support.h"

using game::TutorialForLevel;
using game::Tutorials;

namespace {

// Counts how often its object left the active part of the scene.
struct Deactivations : engine::Component {
  int count = 0;
  void OnDeactivate() override { ++count; }
};

class TutorialsTest : public ::testing::Test {
 protected:
  // A manager with one demonstration per entry of `levels`, first-activated.
  void Start(std::vector<int> levels, int demonstrations) {
    camera = world.Place("templates/ui/tutorial_camera.json");
    button = world.Place("templates/ui/tutorial_button.json");
    engine::GameObject* object = world.scene().CreateObject("Tutorials");
    tutorials = object->AddComponent<Tutorials>();
    // Levels and demonstrations are given separately so that a case can make the two lists differ
    // in length.
    tutorials->indexes = std::move(levels);
    tutorials->tutorialCamera = camera->GetComponent<game::TutorialCamera>();
    tutorials->tutorialButton = button->GetComponent<engine::Button>();
    for (int i = 0; i < demonstrations; ++i) {
      engine::GameObject* demo = world.scene().CreateObject("Demo " + std::to_string(i));
      demos.push_back(demo->AddComponent<TutorialForLevel>());
      counters.push_back(demo->AddComponent<Deactivations>());
      tutorials->tutorialsArray.push_back(demos.back());
    }
    // The manager checks its lists and switches the demonstrations off by the end of this frame,
    // so the fields must be filled before it.
    world.Step();
  }
  engine::Text& Tip() { return *button->Find("Tip")->GetComponent<engine::Text>(); }
  const std::string& CameraState() { return camera->GetComponent<engine::Animator>()->CurrentStateName(); }

  ui_testing::UiWorld world;
  engine::GameObject* camera = nullptr;
  engine::GameObject* button = nullptr;
  Tutorials* tutorials = nullptr;
  std::vector<TutorialForLevel*> demos;
  std::vector<Deactivations*> counters;
};

TEST_F(TutorialsTest, ALevelWithATutorialShowsItsOwnDemonstration) {
  Start({0, 3}, 2);
  EXPECT_FALSE(demos[0]->gameObject().ActiveSelf());
  EXPECT_FALSE(demos[1]->gameObject().ActiveSelf());

  // Level 1 is not listed, although 1 is a valid position in the array: the lookup goes by level
  // number, not by position.
  EXPECT_FALSE(tutorials->Show(1));
  EXPECT_FALSE(camera->ActiveSelf());
  EXPECT_FALSE(tutorials->IsTutorialShown());

  // Level 3 stands at position 1 of {0, 3}, so the second demonstration runs.
  EXPECT_TRUE(tutorials->Show(3));
  EXPECT_TRUE(tutorials->IsTutorialShown());
  EXPECT_TRUE(demos[1]->gameObject().ActiveSelf());
  EXPECT_TRUE(demos[1]->IsShowTime());
  EXPECT_EQ(demos[1]->Tip(), &Tip());
  EXPECT_FALSE(demos[0]->gameObject().ActiveSelf());
  EXPECT_TRUE(camera->ActiveSelf());
  // The animator needs a frame to reach its state after the camera is activated.
  world.Step();
  EXPECT_EQ(CameraState(), "Shown");
}

TEST_F(TutorialsTest, HidingTwiceStopsTheDemonstrationOnceAndTheCameraBothTimes) {
  Start({0}, 1);
  // Start may already have deactivated the demonstration, so the count is compared with this value
  // and not with zero.
  const int before = counters[0]->count;
  ASSERT_TRUE(tutorials->Show(0));
  // The test writes the tip itself, so the empty text below can only come from Hide.
  Tip().text = "Swipe left\nto jump left";
  tutorials->Hide(0);
  EXPECT_EQ(Tip().text, "");
  EXPECT_FALSE(demos[0]->IsShowTime());
  EXPECT_FALSE(camera->ActiveSelf());
  tutorials->Hide(0);
  // The second Hide finds nothing running and must not deactivate the object again.
  EXPECT_EQ(counters[0]->count, before + 1);
  EXPECT_FALSE(camera->ActiveSelf());
  EXPECT_FALSE(tutorials->IsTutorialShown());
}

TEST_F(TutorialsTest, ALevelLoadedAgainShowsItsTutorialFromTheStart) {
  Start({0}, 1);
  ASSERT_TRUE(tutorials->Show(0));
  // 90 frames of 1/60 s are 1.5 s, and the 30 after hiding add 0.5 s. A start time kept from the
  // first showing would therefore be about 2 s behind the clock.
  world.Step(90);
  tutorials->Hide(0);
  world.Step(30);
  ASSERT_TRUE(tutorials->Show(0));
  EXPECT_FLOAT_EQ(demos[0]->StartTime(), world.runtime->clock().Now());
  EXPECT_EQ(demos[0]->StateIndex(), 0);
  EXPECT_TRUE(demos[0]->IsShowTime());
}

TEST_F(TutorialsTest, HidingAnotherLevelOnlyHidesTheCamera) {
  Start({0, 1}, 2);
  ASSERT_TRUE(tutorials->Show(0));
  Tip().text = "tip of level 1";
  // Level 5 has no entry in {0, 1}, so the running demonstration and its tip are left alone.
  tutorials->Hide(5);
  EXPECT_FALSE(camera->ActiveSelf());
  EXPECT_TRUE(demos[0]->IsShowTime());
  EXPECT_EQ(Tip().text, "tip of level 1");
  // Showing the next tutorial stops the one left running.
  ASSERT_TRUE(tutorials->Show(1));
  EXPECT_FALSE(demos[0]->IsShowTime());
  EXPECT_FALSE(demos[0]->gameObject().ActiveSelf());
  EXPECT_TRUE(demos[1]->IsShowTime());
}

// Left running the same way, then a level without a tutorial is loaded: the
// demonstration and its tip do not stay over that level.
TEST_F(TutorialsTest, ALevelWithoutATutorialStopsOneLeftRunning) {
  Start({0}, 1);
  ASSERT_TRUE(tutorials->Show(0));
  Tip().text = "tip of level 1";
  tutorials->Hide(5);
  // Show returns false for this level but still ends the demonstration that the mismatched Hide
  // left running.
  EXPECT_FALSE(tutorials->Show(5));
  EXPECT_FALSE(demos[0]->IsShowTime());
  EXPECT_FALSE(demos[0]->gameObject().ActiveSelf());
  EXPECT_EQ(Tip().text, "");
  EXPECT_FALSE(tutorials->IsTutorialShown());
}

TEST_F(TutorialsTest, MismatchedTablesMeanNoTutorialAtAll) {
  // Two levels but one demonstration. Level 0 would have a partner at position 0, yet the manager
  // refuses it too, since unequal lists cannot be trusted to line up.
  Start({0, 3}, 1);
  EXPECT_TRUE(world.Logged("tutorialsArray.Length != indexes.Length"));
  EXPECT_FALSE(tutorials->Show(0));
  EXPECT_FALSE(tutorials->IsTutorialShown());
  EXPECT_TRUE(demos[0]->gameObject().ActiveSelf()) << "the demonstration was left as the scene had it";
}

}  // namespace
