#pragma once
// A can or life slot not filled (yet), on the HUD and the win panel: a pale
// outline of a place to fill, rather than the dark hole of the icon's "off"
// tint, which reads as "missed".
#include <string>

#include "engine/ui.h"

namespace game {

inline const std::string& EmptySlotShape() {
  static const std::string name = "slot_empty";
  return name;
}

inline void ShowEmptySlot(engine::UiLook& look, bool empty) {
  look.recolour = empty;
  look.colour = {1, 1, 1, 0.45f};
  look.sprite = &EmptySlotShape();
}

// An icon tinted "on" (opaque white, as the HUD and the win panel light them).
inline bool IsLit(const engine::Image& icon) { return icon.color.a > 0.9f && icon.color.r > 0.9f; }

}  // namespace game
