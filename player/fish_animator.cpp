#include "player/fish_animator.h"

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/random.h"

namespace game {

// The player may wake the fish before this component's first activation.
void FishAnimator::OnCreate() { fishAnimator = gameObject().GetComponent<engine::Animator>(); }

void FishAnimator::OnFirstActivate() {
  fishAnimator = gameObject().GetComponent<engine::Animator>();
  WakeUp();
}

void FishAnimator::WakeUp() {
  startTime = Now();
  isAlive = true;
  // Starting two seconds in the past brings the first blink within a second.
  lastBlinkTime = Now() - 2.0f;
  blinkDelay = random().Range(MIN_MAX_DELAY_BETWEEN_BLINKS.x, MIN_MAX_DELAY_BETWEEN_BLINKS.y);
  lastAnimationNumber = ANIMATION_IDLE_DEFAULT;
  if (fishAnimator) fishAnimator->SetInteger(ANIMATION_NUMBER_PARAM, ANIMATION_IDLE_DEFAULT);
}

void FishAnimator::Tick() {
  if (!isAlive) return;
  const float now = Now();
  if (now > startTime + TIME_FOR_ANIMATION) {
    startTime = now;
    int n = random().Range(1, ANIMATIONS_AMOUNT);
    // Never the same variant twice in a row: a repeat falls back to the default.
    if (n == lastAnimationNumber) n = ANIMATION_IDLE_DEFAULT;
    if (fishAnimator) fishAnimator->SetInteger(ANIMATION_NUMBER_PARAM, n);
    lastAnimationNumber = n;
  }
  if (now > lastBlinkTime + blinkDelay) {
    lastBlinkTime = now;
    blinkDelay = random().Range(MIN_MAX_DELAY_BETWEEN_BLINKS.x, MIN_MAX_DELAY_BETWEEN_BLINKS.y);
    if (fishAnimator) fishAnimator->SetTrigger(BLINK_PARAM);
  }
}

void FishAnimator::Fly() {
  if (!fishAnimator) return;
  fishAnimator->SetBool(HORIZONTAL_PARAM, false);
  fishAnimator->SetTrigger(FLY_PARAM);
}

void FishAnimator::Ground(bool horizontal) {
  if (isAlive && fishAnimator) fishAnimator->SetBool(HORIZONTAL_PARAM, horizontal);
}

void FishAnimator::Dead() {
  isAlive = false;
  if (!fishAnimator) return;
  fishAnimator->SetBool(HORIZONTAL_PARAM, false);
  fishAnimator->SetInteger(ANIMATION_NUMBER_PARAM, -1);
  fishAnimator->SetTrigger(DIE_PARAM);
}

}  // namespace game
