#pragma once
// The panel after a death; the whole panel is a button that restarts the
// level, and it carries the skip-level offer.
#include "engine/component.h"

namespace game {

class RestartPanel : public engine::Component {
 public:
  void SetActive(bool active);
};

}  // namespace game
