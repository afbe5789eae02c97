#pragma once
// A panel that comes in instead of snapping in: each time its object is
// shown it fades up from transparent and grows from a little smaller, over
// DURATION seconds of unscaled time (so the pause panel, shown with the
// game's time stopped, comes in too). Only the drawing changes: the panel
// takes taps from its first frame, as it always did.
#include "engine/component.h"

namespace engine {
class UiLook;
}

namespace game {

class PanelEntrance : public engine::Component {
 public:
  static constexpr float DURATION = 0.25f;
  static constexpr float START_SCALE = 0.88f;

  void OnCreate() override;
  void OnActivate() override;
  void LateTick() override;

 private:
  engine::UiLook* look = nullptr;
  float shownAt = 0;
};

}  // namespace game
