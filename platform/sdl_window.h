#pragma once
// The SDL objects under a Window, for the platform code that talks to SDL
// about it (input, the frame's pixels) and for the benchmarks that measure
// SDL itself on the same renderer.
#include <SDL.h>

#include "platform/window.h"

namespace platform {

struct SdlParts {
  static SDL_Window* WindowOf(const Window& window);
  static SDL_Renderer* RendererOf(const Window& window);
};

inline SDL_Window* SdlWindow(const Window& window) { return SdlParts::WindowOf(window); }
inline SDL_Renderer* SdlRenderer(const Window& window) { return SdlParts::RendererOf(window); }

}  // namespace platform
