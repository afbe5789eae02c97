#pragma once
// The fish of a demonstration: it stays where it was put and, when a
// presenter sends it off, flies the arc the game's fish would fly to that
// point (the flight law of FlyComponent, with the fish's own factors). It
// lands nowhere: nothing in a demonstration can win, hurt or kill. PutBack
// returns it to its resting place; a CopyTargetTransform on the same object
// (the fish riding a cannon's barrel) is paused for the flight and resumed.
#include "engine/component.h"
#include "engine/math.h"

namespace game {

class DemoFish : public engine::Component {
 public:
  // Editor fields: the game fish's flight factors (templates/fish.json).
  float timeFactor = 1.6f;
  float timeInFlightFactor = 0.375f;

  void FlyTo(const engine::Vec3& target);
  void PutBack();
  bool IsFlying() const { return isFlying; }

  void OnFirstActivate() override;
  void Tick() override;
  static void Bind(engine::TypeBuilder<DemoFish>& type);

 private:
  engine::Vec3 restPosition{0, 0, 0};
  engine::Vec3 start{0, 0, 0};
  engine::Vec3 target{0, 0, 0};
  engine::Vec3 velocity{0, 0, 0};
  float startTime = 0;
  float range = 0;  // the flight parameter at arrival
  bool isFlying = false;
};

}  // namespace game
