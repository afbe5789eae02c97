/*
 * Checks how coroutines started on a component are run by the scene: when they resume, in what
 * order, and what ends them early. A test component offers small routines that append to a list of
 * steps, and the fixture drives them with frames of 0.05 s. The tests compare that list, and often
 * the scene's count of live routines, after a known number of frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"

using namespace engine;

namespace {

class Stepper : public Component {
 public:
  std::vector<std::string> steps;

  Routine Wait(float seconds) {
    steps.push_back("start");
    co_await WaitSeconds(seconds);
    // The time is rounded to six decimals before it is cut to four characters, so a tiny float
    // error in 0.3 still gives "0.30". The cut leaves two decimals only for times below 10 s.
    steps.push_back("after " + std::to_string(Now()).substr(0, 4));
  }
  Routine Frames() {
    steps.push_back("f0");
    co_await NextFrame();
    steps.push_back("f1");
    co_await NextFrame();
    steps.push_back("f2");
  }
  Routine Unscaled() {
    co_await WaitUnscaledSeconds(0.5f);
    steps.push_back("unscaled");
  }
  Routine StopsItself() {
    steps.push_back("before");
    co_await NextFrame();
    // The coroutine is running here, and C++ allows a frame to be destroyed only while it is
    // suspended, so the stop can take effect no sooner than the next wait.
    StopAllRoutines();
    steps.push_back("still runs to its next wait");
    co_await NextFrame();
    steps.push_back("never");
  }
  Routine DeactivatesItself() {
    co_await NextFrame();
    gameObject().SetActive(false);
    co_await NextFrame();
    steps.push_back("never");
  }
  Routine FailsLater() {
    // Waiting first puts the throw inside a later frame instead of inside StartRoutine.
    co_await NextFrame();
    throw DataError("levels/broken.json: object 'Jumper': a fault met in play");
  }
  Routine Outer() {
    steps.push_back("outer");
    StartRoutine(Frames());
    co_await WaitSeconds(0.1f);
    steps.push_back("outer done");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() : runtime_(RuntimeOptions{".", "", 1}, registry_) {
    stepper_ = runtime_.scene().CreateObject("S")->AddComponent<Stepper>();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) runtime_.Step(0.05);
  }
  // Declared before the runtime that is built with it, so it is constructed earlier and destroyed
  // later.
  ComponentRegistry registry_;
  Runtime runtime_;
  // Owned by the scene: the pointer dangles once its object has been destroyed.
  Stepper* stepper_;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsRunOnGameTime) {
  EXPECT_NE(stepper_->StartRoutine(stepper_->Wait(0.3f)), 0u);
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"start"}));
  Step(5);  // 0.25 s
  EXPECT_EQ(stepper_->steps.size(), 1u);
  Step();  // 0.30 s
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"start", "after 0.30"}));
  EXPECT_EQ(runtime_.scene().RoutineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroStandsGameWaitsStillButNotUnscaledOnes) {
  stepper_->StartRoutine(stepper_->Wait(0.1f));
  stepper_->StartRoutine(stepper_->Unscaled());
  runtime_.clock().SetTimeScale(0);
  // Twenty frames are 1 s of real time, enough for the 0.5 s unscaled wait, while game time stays
  // at 0. The 0.1 s wait therefore still needs its full two frames afterwards.
  Step(20);
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"start", "unscaled"}));
  runtime_.clock().SetTimeScale(1);
  Step(2);
  EXPECT_EQ(stepper_->steps.back(), "after 0.10");
}

TEST_F(RoutineTest, NextFrameWaitsOneFrameEach) {
  stepper_->StartRoutine(stepper_->Frames());
  Step();
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"f0", "f1"}));
  Step();
  EXPECT_EQ(stepper_->steps.back(), "f2");
}

TEST_F(RoutineTest, DeactivationEndsTheRoutinesOfTheObject) {
  stepper_->StartRoutine(stepper_->Wait(0.1f));
  stepper_->gameObject().SetActive(false);
  // Switching the object on again does not revive the routine, though the ten frames that follow
  // last far longer than its 0.1 s.
  stepper_->gameObject().SetActive(true);
  Step(10);
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"start"}));
  // An inactive object cannot start one.
  stepper_->gameObject().SetActive(false);
  // Calling Frames() only creates the coroutine; its body begins in StartRoutine. A refused start
  // gives id 0 and leaves no "f0" behind.
  EXPECT_EQ(stepper_->StartRoutine(stepper_->Frames()), 0u);
  EXPECT_EQ(stepper_->steps.size(), 1u);
}

TEST_F(RoutineTest, ARoutineMayStopOrDeactivateItself) {
  stepper_->StartRoutine(stepper_->StopsItself());
  Step(3);
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"before", "still runs to its next wait"}));
  stepper_->steps.clear();
  // Has to come second, because it leaves the object inactive and nothing more could be started on
  // it.
  stepper_->StartRoutine(stepper_->DeactivatesItself());
  Step(3);
  EXPECT_TRUE(stepper_->steps.empty());
  EXPECT_EQ(runtime_.scene().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DestructionEndsRoutinesAndFreesTheirFrames) {
  stepper_->StartRoutine(stepper_->Wait(5));
  runtime_.scene().DestroyImmediate(&stepper_->gameObject());
  EXPECT_EQ(runtime_.scene().RoutineCount(), 0u);
  Step(3);  // nothing left to resume (the sanitizer build checks the frame was freed)
}

TEST_F(RoutineTest, RoutinesStartedInsideARoutine) {
  stepper_->StartRoutine(stepper_->Outer());
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"outer", "f0"}));
  // Outer began first, so in the second frame, at 0.10 s, "outer done" comes before "f2", even
  // though Frames reached its first wait earlier.
  Step(3);
  // Routines resume in the order they were started.
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"outer", "f0", "f1", "outer done", "f2"}));
}

}  // namespace

namespace {

// A fault inside a routine (a level setup meeting broken data) ends the run:
// the frame throws it to the front end instead of logging it and going on.
TEST_F(RoutineTest, AFailingRoutineEndsTheFrameWithItsError) {
  stepper_->StartRoutine(stepper_->FailsLater());
  try {
    Step(2);
    FAIL() << "the error was swallowed";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), "levels/broken.json: object 'Jumper': a fault met in play");
  }
  // The routine is gone; the scene goes on if the front end chooses to.
  EXPECT_NO_THROW(Step(2));
}

}  // namespace
