#pragma once
// --screenshot: a picture of the frame the game shows, as a PNG. With
// --at-frame N it is frame N's, and the run ends there; otherwise (or when
// the run ends before N) it is the last frame's. Each front end says how it
// draws and writes the picture; when it is taken is decided here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/cli_options.h"

namespace engine {
class Runtime;
}

namespace app {

class ScreenshotAtFrame {
 public:
  // Draws the frame on screen and writes it to `file`.
  using Take = std::function<void(const std::string& file)>;

  explicit ScreenshotAtFrame(const CommandLine& options)
      : file_(options.screenshotFile), frame_(options.screenshotFrame) {}

  // After each frame (counted from 1): takes the picture when it is the
  // frame asked for. True then: the run ends with it.
  bool AfterFrame(std::int64_t frame, const Take& take);
  // At the end of the run: takes the picture unless it was taken.
  void AtEnd(const Take& take);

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
