#pragma once
// The game's window with the canvas that draws on it: a frame starts
// cleared, is drawn through the canvas and is read back or shown with
// everything the canvas batched.
#include "platform/image.h"
#include "platform/window.h"
#include "render/canvas.h"
#include "render/rgba.h"

namespace render {

class Screen : public platform::Window {
 public:
  // Throws std::runtime_error with SDL's reason if there is no window to be had.
  explicit Screen(const platform::WindowOptions& options);

  // Starts a frame cleared to `background` and returns the canvas to draw it
  // with; the canvas stays valid for the screen's life.
  Canvas& BeginFrame(Rgba background);
  // The same for a frame whose first drawing covers every pixel opaquely
  // (a sky): nothing is cleared.
  Canvas& BeginCoveredFrame();
  Canvas& GetCanvas() { return canvas_; }
  // The finished frame as the window will show it (drawable size). Call it
  // after drawing and before Present.
  platform::Image ReadPixels();
  void Present();

 private:
  Canvas& Started();
  Canvas canvas_;
};

}  // namespace render
