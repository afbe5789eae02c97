#pragma once
// A small thing that pops into view instead of appearing at full size: each
// time its object is shown it grows from `from` of its size to its size,
// overshooting a little, over `duration` seconds of game time (a preview
// dot, shown one after another along a track).
#include "engine/component.h"
#include "engine/math.h"

namespace game {

class GrowIn : public engine::Component {
 public:
  float duration = 0.18f;
  float from = 0.2f;

  void OnCreate() override;
  void OnActivate() override;
  void LateTick() override;
  static void Bind(engine::TypeBuilder<GrowIn>& type);

 private:
  engine::Vec3 size{1, 1, 1};  // the object's own scale, from its data
  float shownAt = 0;
};

}  // namespace game
