#pragma once
// Game time. Elapsed game time and the frame duration are scaled by the time
// scale (0 stands time still: no animation, no physics ticks, no timed
// waits); unscaled time always runs, so menus work while the game is paused.
#include <cstdint>

namespace engine {

class Clock {
 public:
  // Advances by one frame of `unscaledDt` real seconds.
  void BeginFrame(double unscaledDt) {
    ++frameCount_;
    unscaledDt_ = unscaledDt;
    dt_ = unscaledDt * timeScale_;
    elapsed_ += dt_;
    unscaledElapsed_ += unscaledDt;
  }

  float Now() const { return static_cast<float>(elapsed_); }
  double NowPrecise() const { return elapsed_; }
  float DeltaTime() const { return static_cast<float>(dt_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDt_); }
  float UnscaledNow() const { return static_cast<float>(unscaledElapsed_); }
  double UnscaledNowPrecise() const { return unscaledElapsed_; }
  std::int64_t FrameCount() const { return frameCount_; }

  float TimeScale() const { return static_cast<float>(timeScale_); }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

 private:
  double elapsed_ = 0;
  double unscaledElapsed_ = 0;
  double dt_ = 0;
  double unscaledDt_ = 0;
  double timeScale_ = 1;
  std::int64_t frameCount_ = 0;
};

}  // namespace engine
