#pragma once
// Two small effects on UI elements: TextVibe pulses an element's size, also
// while the game is paused; HideOnTouch hides an element at the first touch.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class TextVibe : public engine::Component {
 public:
  // Editor fields.
  float frequency = 1;  // radians per second
  float amplitude = 1;  // overall scale factor
  // Depth divisor: the scale swings from (part - 1) / part to
  // (part + 1) / part times amplitude. Never 0 (refused as data).
  float part = 1;

  void OnFirstActivate() override;
  void LateTick() override;

  // The scale factor at `t` seconds of unscaled time.
  float FactorAt(float t) const;
  static void Bind(engine::TypeBuilder<TextVibe>& type);

 private:
  engine::RectTransform* rectTransform = nullptr;
  engine::Vec3 startScale{1, 1, 1};
};

class HideOnTouch : public engine::Component {
 public:
  void Tick() override;
};

}  // namespace game
