#pragma once
// Pausing from outside the game's own UI: the Escape key, or the window put
// away. It does what the pause button on the HUD does, and only while that
// button is there to press (in play), so it never cuts into a level's end.
namespace engine {
class Runtime;
}

namespace game {

// Escape: pauses now if the game may pause now; otherwise nothing (the
// player is there and may press it again).
void RequestPause(engine::Runtime& runtime);

// The game put away (focus lost, window minimised, page hidden) must not
// play on unseen. A put-away the game cannot pause for at once (the fish in
// flight, a dialog up, a death's or a win's delay) is kept, and the game
// pauses at the first frame at which it may: the landing, the dialog's
// answer. It is spent once the game waits for the player by itself (paused,
// a tutorial's tip, an end panel, a full-screen ad).
class PutAwayPause {
 public:
  void PutAway() { pending_ = true; }
  // Call before and after every frame of the runtime.
  void Follow(engine::Runtime& runtime);

 private:
  bool pending_ = false;
  bool told_ = false;  // the trace has said it is kept
};

}  // namespace game
