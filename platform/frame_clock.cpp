#include "platform/frame_clock.h"

#include <algorithm>

#include <SDL.h>

namespace platform {

FrameClock::FrameClock(double longest, double first) : longest_(longest), first_(first) {}

double FrameClock::Since(std::uint64_t then) const {
  return static_cast<double>(SDL_GetPerformanceCounter() - then) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double FrameClock::Next() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt =
      started_ ? std::min(longest_, static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency()))
               : first_;
  last_ = now;
  started_ = true;
  return dt;
}

void FrameClock::Restart() { started_ = false; }

void FrameClock::WaitUntil(double seconds) const {
  if (!started_) return;
  const double left = seconds - Since(last_);
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

}  // namespace platform
