#pragma once
// Pausing from outside the game's own UI: the Escape key, or the window put
// away. It does what the pause button on the HUD does, and only while that
// button is there to press (in play), so it never cuts into a level's end.
namespace engine {
class Runtime;
}

namespace game {

void RequestPause(engine::Runtime& runtime);

}  // namespace game
