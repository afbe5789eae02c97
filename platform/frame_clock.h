#pragma once
// Real time between frames of the window. A stall (a dragged window, a
// debugger, a slow disk) longer than `longest` counts as `longest`, so the
// game never leaps ahead by seconds in one frame.
#include <cstdint>

namespace platform {

class FrameClock {
 public:
  explicit FrameClock(double longest = 0.1, double first = 1.0 / 60);

  // Seconds since the previous call (or since Restart: `first`).
  double Next();
  // Forgets the time spent away (minimised): the next frame is `first` long.
  void Restart();
  // Sleeps until `seconds` have passed since the last Next(): a frame cap for
  // windows whose renderer does not wait for the screen.
  void WaitUntil(double seconds) const;

 private:
  double Since(std::uint64_t then) const;

  double longest_;
  double first_;
  std::uint64_t last_ = 0;
  bool started_ = false;
};

}  // namespace platform
