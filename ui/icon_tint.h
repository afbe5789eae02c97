#pragma once
// Can and life icons: lit (opaque white) or dark (black at 30 %).
#include "engine/ui.h"
#include "world/const.h"

namespace game {

inline void SetIconLit(engine::Image* icon, bool lit) {
  // The panels may be switched before their first activation found the icons.
  if (icon) icon->color = lit ? Const::WORM_CAN_ACTIVE_COLOR : Const::WORM_CAN_INACTIVE_COLOR;
}

}  // namespace game
