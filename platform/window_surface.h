#pragma once
// What a window draws on, under the Window the game sees: SDL's renderer
// (desktop windows and the headless ones of tests and screenshots) or
// WebGL straight (the browser page, where SDL's renderer cost a copy of
// every vertex and a dozen calls a batch). For platform/ only.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/gpu.h"
#include "platform/image.h"

struct SDL_Renderer;
struct SDL_Window;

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

#ifdef __EMSCRIPTEN__
// WebGL 1 on the page's canvas (a worker's OffscreenCanvas, or the page's
// own canvas element: the page's script decides). Null, with the reason in
// `why`, if the context or its shaders do not start.
std::unique_ptr<WindowSurface> MakeWebGlSurface(std::string& why);
#endif

}  // namespace platform
