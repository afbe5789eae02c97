#pragma once
// Drives the fish model's animation controller: a changing idle variant,
// random blinks, take-off, the landing pose and death.
//
// Controller parameters: "Animation Number" (integer: 0 default idle, 1..5
// variants, -1 dead), "Fly" and "Die" and "Blink" (triggers), "Horizontal"
// (bool: standing level or tilted).
#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Animator;
}

namespace game {

class FishAnimator : public engine::Component {
 public:
  static constexpr float TIME_FOR_ANIMATION = 2.0f;  // seconds between idle-variant changes
  static inline const engine::Vec2 MIN_MAX_DELAY_BETWEEN_BLINKS{1.0f, 3.0f};
  static constexpr const char* ANIMATION_NUMBER_PARAM = "Animation Number";
  static constexpr const char* FLY_PARAM = "Fly";
  static constexpr const char* DIE_PARAM = "Die";
  static constexpr const char* HORIZONTAL_PARAM = "Horizontal";
  static constexpr const char* BLINK_PARAM = "Blink";
  static constexpr int ANIMATION_IDLE_DEFAULT = 0;
  static constexpr int ANIMATIONS_AMOUNT = 6;  // variants are drawn from [1, 6)

  void WakeUp();
  void Fly();
  void Ground(bool horizontal);
  void Dead();

  bool IsAlive() const { return isAlive; }
  float LastBlinkTime() const { return lastBlinkTime; }
  int LastAnimationNumber() const { return lastAnimationNumber; }

  void OnCreate() override;
  void OnFirstActivate() override;
  void Tick() override;

 private:
  engine::Animator* fishAnimator = nullptr;
  float startTime = 0;
  bool isAlive = false;
  int lastAnimationNumber = 0;
  float blinkDelay = 0;
  float lastBlinkTime = 0;
};

}  // namespace game
