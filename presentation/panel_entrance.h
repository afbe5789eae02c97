#pragma once
// A panel that comes in instead of snapping in: each time its object is
// shown it fades up from transparent and grows from a little smaller, over
// DURATION seconds of unscaled time (so the pause panel, shown with the
// game's time stopped, comes in too). When it is hidden, its drawing fades
// and shrinks away over EXIT_DURATION (a ghost kept by the engine, see
// engine/ui_ghosts.h). Only the drawing changes: the panel takes taps from
// its first frame and is gone for the game the moment it is hidden, as it
// always was.
#include "engine/component.h"

namespace engine {
class UiLook;
}

namespace game {

class PanelEntrance : public engine::Component {
 public:
  static constexpr float DURATION = 0.25f;
  static constexpr float START_SCALE = 0.88f;
  static constexpr float EXIT_DURATION = 0.2f;

  void OnCreate() override;
  void OnActivate() override;
  void LateTick() override;

 private:
  engine::UiLook* look = nullptr;
  float shownAt = 0;
};

}  // namespace game
