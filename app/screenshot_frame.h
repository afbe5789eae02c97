#pragma once
// --screenshot: a picture of the frame the game shows, as a PNG. With
// --at-frame N it is frame N's, and the run ends there; otherwise (or when
// the run ends before N) it is the last frame's. Each front end says how it
// draws and writes the picture; when it is taken is decided here.
#include <cstdint>
#include <optional>
#include <string>

#include "app/cli_options.h"

namespace engine {
class Runtime;
}

namespace app {

class ScreenshotAtFrame {
 public:
  explicit ScreenshotAtFrame(const CommandLine& options)
      : file_(options.screenshotFile), frame_(options.screenshotFrame) {}

  // `take(file)` draws the frame on screen and writes it to `file`.
  // After each frame (counted from 1): takes the picture when it is the
  // frame asked for. True then: the run ends with it.
  template <class Take>
  bool AfterFrame(std::int64_t frame, Take&& take) {
    if (file_.empty() || !frame_ || frame != *frame_) return false;
    take(file_);
    taken_ = true;
    return true;
  }
  // At the end of the run: takes the picture unless it was taken.
  template <class Take>
  void AtEnd(Take&& take) {
    if (!file_.empty() && !taken_) take(file_);
  }

 private:
  std::string file_;  // empty: no picture
  std::optional<std::int64_t> frame_;
  bool taken_ = false;
};

// The headless runs' way to take it: drawn as the window would draw it
// (software renderer, no display needed), at the runtime's screen size.
// Throws engine::DataError for a broken shape file, std::runtime_error when
// drawing or writing fails, and UsageError in a build without the desktop
// front end.
void WriteFrameScreenshot(engine::Runtime& runtime, const std::string& path);

}  // namespace app
