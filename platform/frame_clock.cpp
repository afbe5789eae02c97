/*
 * Measures frame lengths on the steady clock, so changes to the system time cannot disturb them.
 * Next sets the mark that WaitUntil counts from.
 */
#include "platform/frame_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {
namespace {

std::uint64_t NowNanoseconds() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

FrameClock::FrameClock(double longest, double first) : longest_(longest), first_(first) {}

double FrameClock::Since(std::uint64_t then) const { return static_cast<double>(NowNanoseconds() - then) * 1e-9; }

double FrameClock::Next() {
  const std::uint64_t now = NowNanoseconds();
  const double dt = started_ ? std::min(longest_, static_cast<double>(now - last_) * 1e-9) : first_;
  last_ = now;
  started_ = true;
  return dt;
}

void FrameClock::Restart() { started_ = false; }

// With `seconds` at 0.016 and 0.010 already gone, sleeps about 0.006; a remainder of a millisecond
// or less is not slept. Before the first Next, or after Restart, it returns at once.
void FrameClock::WaitUntil(double seconds) const {
  if (!started_) return;
  const double left = seconds - Since(last_);
  if (left > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

}  // namespace platform
