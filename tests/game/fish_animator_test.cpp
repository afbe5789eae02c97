// The fish model's own animation: idle variants, blinks, take-off, landing
// pose and death, through the parameters of its animation controller.
#include "engine/animator.h"
#include "fish_world.h"
#include "player/fish_animator.h"

namespace {

using fish_testing::FishWorld;
using game::FishAnimator;

constexpr float kDt = 1.0f / 64;

struct AnimatorWorld {
  AnimatorWorld() {
    world.AddFish();
    fish = world.player->GetFishAnimator();
    animator = fish->gameObject().GetComponent<engine::Animator>();
    world.StepTo(kDt);  // first activation wakes the fish up
  }
  int Number() const { return animator->GetInteger(FishAnimator::ANIMATION_NUMBER_PARAM); }
  bool Horizontal() const { return animator->GetBool(FishAnimator::HORIZONTAL_PARAM); }
  FishWorld world;
  FishAnimator* fish = nullptr;
  engine::Animator* animator = nullptr;
};

TEST(FishAnimation, IdleVariantsChangeEveryTwoSecondsAndNeverRepeat) {
  AnimatorWorld a;
  ASSERT_EQ(a.Number(), 0);
  int last = 0;
  float lastChange = a.world.Now();
  int changes = 0;
  while (a.world.Now() < 120) {
    a.world.StepTo(a.world.Now() + kDt);
    if (a.Number() == last) continue;
    EXPECT_GE(a.Number(), 0);
    EXPECT_LT(a.Number(), FishAnimator::ANIMATIONS_AMOUNT);
    EXPECT_GT(a.world.Now() - lastChange, FishAnimator::TIME_FOR_ANIMATION);
    EXPECT_LE(a.world.Now() - lastChange, FishAnimator::TIME_FOR_ANIMATION + kDt + 1e-4f);
    EXPECT_EQ(a.Number(), a.fish->LastAnimationNumber());
    last = a.Number();
    lastChange = a.world.Now();
    ++changes;
  }
  // A draw equal to the last falls back to 0, so every 2 s brings a change.
  EXPECT_GT(changes, 50);
}

TEST(FishAnimation, BlinksComeOneToThreeSecondsApartAndTheFirstWithinASecond) {
  AnimatorWorld a;
  const float wake = a.world.Now();
  // WakeUp dates the last blink two seconds back; a blink at once moves it to now.
  float last = wake - 2.0f;
  std::vector<float> blinks;  // when the fish decided to blink
  std::vector<float> shown;   // when the model entered its "Blink" state
  bool inBlink = false;
  while (a.world.Now() < 60) {
    if (a.fish->LastBlinkTime() != last) {
      last = a.fish->LastBlinkTime();
      blinks.push_back(last);
    }
    a.world.StepTo(a.world.Now() + kDt);
    const bool blinking = a.animator->CurrentStateName() == "Blink";
    if (blinking && !inBlink) shown.push_back(a.world.Now());
    inBlink = blinking;
  }
  ASSERT_GT(blinks.size(), 15u);
  EXPECT_LE(blinks.front() - wake, 1.0f + kDt);
  for (std::size_t i = 1; i < blinks.size(); ++i) {
    EXPECT_GT(blinks[i] - blinks[i - 1], 1.0f);
    EXPECT_LE(blinks[i] - blinks[i - 1], 3.0f + kDt + 1e-4f);
  }
  // Every blink counted is one the model shows, soon after (the last may
  // still be on its way): a wake-up taken for a blink shows nothing.
  ASSERT_GE(shown.size() + 1, blinks.size());
  for (std::size_t i = 0; i < shown.size() && i < blinks.size(); ++i) {
    EXPECT_GE(shown[i], blinks[i]) << i;
    EXPECT_LT(shown[i] - blinks[i], 0.5f) << i;
  }
}

TEST(FishAnimation, TakeOffAndLandingSetThePose) {
  AnimatorWorld a;
  a.fish->Fly();
  EXPECT_FALSE(a.Horizontal());
  EXPECT_TRUE(a.animator->GetBool(FishAnimator::FLY_PARAM));
  a.world.StepTo(a.world.Now() + kDt);
  EXPECT_EQ(a.animator->CurrentStateName(), "Fly");
  a.fish->Ground(true);
  a.world.StepFrames(6);  // the take-off blend ends first
  EXPECT_TRUE(a.Horizontal());
  EXPECT_EQ(a.animator->CurrentStateName(), "Land Level");
}

TEST(FishAnimation, ADeadFishIgnoresLandingsButStillTakesOff) {
  AnimatorWorld a;
  a.fish->Ground(true);
  a.fish->Dead();
  EXPECT_FALSE(a.fish->IsAlive());
  EXPECT_EQ(a.Number(), -1);
  EXPECT_FALSE(a.Horizontal());
  EXPECT_TRUE(a.animator->GetBool(FishAnimator::DIE_PARAM));
  a.fish->Ground(true);
  EXPECT_FALSE(a.Horizontal());
  a.fish->Fly();
  EXPECT_TRUE(a.animator->GetBool(FishAnimator::FLY_PARAM));
}

TEST(FishAnimation, DeathTurnsTheFishOverUntilItWakesUp) {
  AnimatorWorld a;
  a.fish->Dead();
  a.world.StepFrames(64);
  EXPECT_EQ(a.animator->CurrentStateName(), "Dead");
  const float blinkBefore = a.fish->LastBlinkTime();
  a.world.StepFrames(300);
  EXPECT_EQ(a.fish->LastBlinkTime(), blinkBefore);  // nothing changes by itself
  EXPECT_EQ(a.Number(), -1);

  a.world.player->WakeUp();
  EXPECT_EQ(a.Number(), 0);
  a.world.StepFrames(2);
  EXPECT_NE(a.animator->CurrentStateName(), "Dead");
}

}  // namespace
