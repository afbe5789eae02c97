#pragma once
// What a window draws on, under the Window the game sees: SDL's renderer
// (desktop windows and the headless ones of tests and screenshots) or
// WebGL straight (the browser page, where SDL's renderer costs the phone's
// main thread a copy of every vertex and a dozen calls a batch). For
// platform/ only.
#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/gpu.h"
#include "platform/image.h"

namespace platform {

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;

  virtual Gpu& Device() = 0;
  virtual std::string Name() const = 0;
  virtual bool Vsync() const = 0;
  // Real pixels of the drawing area.
  virtual glm::ivec2 DrawableSize() const = 0;
  // SDL's renderer under the surface, for the code that measures it; null
  // where there is none.
  virtual SDL_Renderer* Renderer() const { return nullptr; }

  // Starts a frame: what follows draws on the whole drawing area, as it
  // is now.
  virtual void BeginFrame() {}
  virtual void Clear(GpuColour background) = 0;
  // The finished frame, rows top to bottom; false if it cannot be read.
  virtual bool ReadPixels(Image& image) = 0;
  virtual void Present() = 0;
  // Returns once everything given so far is drawn.
  virtual void WaitUntilDrawn() = 0;
};

// SDL's renderer: software for a headless window, else OpenGL if SDL has
// it, else what SDL picks. Null (SDL_GetError says why) if none starts.
std::unique_ptr<WindowSurface> MakeRendererSurface(SDL_Window* window, bool headless, bool vsync);

// WebGL 1 through an OpenGL ES 2 context of `window` (made with
// SDL_WINDOW_OPENGL). Only in the browser build; null elsewhere or if the
// context does not start.
std::unique_ptr<WindowSurface> MakeWebGlSurface(SDL_Window* window);

}  // namespace platform
