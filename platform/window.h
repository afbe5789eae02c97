#pragma once
// The game's window and renderer.
//
// Two kinds: a real window for play (resizable, high-DPI aware, vsync, SDL's
// OpenGL renderer; in the browser, the page's canvas through WebGL, with no
// SDL), and a headless one for
// tests and screenshots (SDL's dummy video driver unless SDL_VIDEODRIVER says
// otherwise, software renderer). What each draws on is a WindowSurface
// (window_surface.h).
// Both draw straight into the window at its pixel size: the canvas (render/) smooths
// edges itself (a feathered rim round every filled primitive), so no larger
// target and no scale-down pass are needed, and a 1080 × 2400 phone costs
// what its pixels cost.
//
// Things made with Device() (text atlases) must be destroyed before the
// window is.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/gpu.h"
#include "platform/image.h"

namespace platform {

class WindowSurface;

struct WindowOptions {
  std::string title = "Leapfin";
  int width = 540;  // in screen points; portrait like the phones the game is for
  int height = 960;
  bool headless = false;
  bool vsync = true;
  bool fullscreen = false;
  // A video driver of SDL's to open the window with instead of the usual one
  // (the draw benchmark's "offscreen" OpenGL); empty: the usual one.
  std::string videoDriver;
};

class Window {
 public:
  // Throws std::runtime_error with SDL's reason if there is no window to be had.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // What the canvas and the text draw through.
  Gpu& Device();
  bool Headless() const { return headless_; }
  std::string RendererName() const;
  // Whether presenting a frame waits for the screen's refresh.
  bool Vsync() const;

  // Real pixels of the window's drawing area (larger than the window size
  // in points on high-DPI screens). Canvas pixels are these pixels.
  glm::ivec2 DrawableSize() const;

  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool Fullscreen() const { return fullscreen_; }
  // Shrinks the window, keeping its shape, to fit the screen it is on, and
  // centres it there; a window that fits stays as it is.
  void FitToDisplay();
  // Minimised or hidden: out of the player's sight.
  bool Minimised() const;
  // Waits until the renderer has drawn everything it was given (by reading a
  // pixel back): benchmarks time whole frames to here.
  void WaitUntilDrawn();

 protected:
  // A frame is drawn through a canvas that batches what it is given, so
  // these are render::Screen's, which sends the batch first.
  //
  // Starts a frame cleared to `background`.
  void Clear(GpuColour background);
  // Starts a frame whose first drawing covers every pixel: clearing first
  // would only fill the screen twice.
  void BeginUncleared();
  // The finished frame as the window will show it (drawable size). Call it
  // after drawing and before Present.
  Image ReadPixels();
  void Present();

 private:
  friend struct SdlParts;
  // What the window is made of: SDL's window, its renderer and the device
  // over it (window.cpp), or the page's WebGL canvas (web_window.cpp).
  struct Native;
  std::unique_ptr<Native> native_;
  // What every frame draws on, whatever the window is made of: the frame's
  // calls above go to it the same way (window_frame.cpp).
  WindowSurface& Surface() const;
  bool headless_ = false;
  bool fullscreen_ = false;
};

}  // namespace platform
