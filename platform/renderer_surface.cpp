// A window drawn through SDL's renderer.
#include <string_view>

#include "platform/sdl_gpu.h"
#include "platform/window_surface.h"

namespace platform {
namespace {

// Returns the driver's index, or -1 when SDL was built without it. The caller has to test for -1,
// since SDL_CreateRenderer reads that as "choose for me".
int FindRenderDriver(std::string_view name) {
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

SDL_Renderer* CreateRenderer(SDL_Window* window, bool headless, bool vsync) {
  // Naming a driver turns SDL's command batching off unless asked for; the
  // canvas relies on it to keep draw calls few.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (headless) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  const int opengl = FindRenderDriver("opengl");
  // Three attempts in order: OpenGL by index, any accelerated driver SDL picks, then software, so
  // a machine without usable acceleration can still show a window. The software attempt does not
  // ask for vsync.
  SDL_Renderer* renderer = opengl >= 0 ? SDL_CreateRenderer(window, opengl, flags) : nullptr;
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// Owns the renderer it is given, while gpu_ merely borrows the same pointer. Destroying the
// renderer also frees its textures in SDL, so textures made through Device() must not be used
// afterwards.
class RendererSurface final : public WindowSurface {
 public:
  explicit RendererSurface(SDL_Renderer* renderer) : renderer_(renderer), gpu_(renderer) {}
  ~RendererSurface() override { SDL_DestroyRenderer(renderer_); }

  Gpu& Device() override { return gpu_; }
  SDL_Renderer* Renderer() const override { return renderer_; }

  std::string Name() const override {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
  }

  bool Vsync() const override {
    // Zeroed first, so a failed query reads as no vsync. The renderer is asked rather than the
    // request remembered, because creation may have fallen back to a driver without it.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }

  glm::ivec2 DrawableSize() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
  }

  void BeginFrame() override { SDL_SetRenderTarget(renderer_, nullptr); }

  void Clear(GpuColour background) override {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_);
  }

  bool ReadPixels(Image& image) override {
    // The image must arrive already sized: its buffer is written in rows of width * 4 bytes, and
    // the null rectangle asks for the whole target, not just the image's size.
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) == 0;
  }

  void Present() override { SDL_RenderPresent(renderer_); }

  void WaitUntilDrawn() override {
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    // The pixel's value is thrown away. Reading it back makes SDL send its batched commands and
    // wait for their result, which Present alone does not promise.
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }

 private:
  SDL_Renderer* renderer_;
  SdlGpu gpu_;
};

}  // namespace

// Returns null when even the software renderer could not be made; otherwise the surface takes
// ownership of the renderer.
std::unique_ptr<WindowSurface> MakeRendererSurface(SDL_Window* window, bool headless, bool vsync) {
  SDL_Renderer* renderer = CreateRenderer(window, headless, vsync);
  if (!renderer) return nullptr;
  return std::make_unique<RendererSurface>(renderer);
}

}  // namespace platform
