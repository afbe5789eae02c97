#pragma once
// The game's screen is the window's drawable area, followed every frame (a
// window dragged larger, a browser canvas laid out anew, a phone turned).
// A window not laid out yet (0 x 0) leaves the size the game has.
#include "engine/runtime.h"
#include "platform/window.h"

namespace app {

inline void FollowWindowSize(const platform::Window& window, engine::Runtime& runtime) {
  const glm::ivec2 size = window.DrawableSize();
  if (size.x > 0 && size.y > 0) runtime.SetScreenSize(static_cast<float>(size.x), static_cast<float>(size.y));
}

}  // namespace app
