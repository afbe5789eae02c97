#include "platform/window.h"

#include "platform/sdl_gpu.h"
#include "platform/sdl_window.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace platform {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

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
  SDL_Renderer* renderer = opengl >= 0 ? SDL_CreateRenderer(window, opengl, flags) : nullptr;
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

}  // namespace

struct Window::Sdl {
  Sdl(SDL_Window* w, SDL_Renderer* r) : window(w), renderer(r), gpu(r) {}
  SDL_Window* window;
  SDL_Renderer* renderer;
  SdlGpu gpu;
};

SDL_Window* SdlParts::WindowOf(const Window& window) { return window.sdl_->window; }
SDL_Renderer* SdlParts::RendererOf(const Window& window) { return window.sdl_->renderer; }

Window::Window(const WindowOptions& options)
    : headless_(options.headless),
      fullscreen_(options.fullscreen) {
  // The left mouse button acts as a finger, so the desktop plays like a phone.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  const bool pickDummy = headless_ && !std::getenv("SDL_VIDEODRIVER");
  if (pickDummy) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // Over SDL_VIDEODRIVER too: the one who asks for a driver by name means it.
  if (!options.videoDriver.empty())
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
  const int started = SDL_InitSubSystem(kSubsystems);
  // A later window must not inherit either.
  if (pickDummy || !options.videoDriver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0) Fail("cannot start SDL video");

  // The canvas draws flat layers in order and clips by scissor: no depth
  // buffer (SDL asks for one by default). In the browser that buffer is a
  // screen-sized one the page's WebGL clears on every frame, in software
  // where the GPU is SwiftShader.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(kSubsystems);
    throw std::runtime_error("cannot open a window: " + why);
  }
  SDL_Renderer* renderer = CreateRenderer(window, headless_, options.vsync);
  if (!renderer) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
    throw std::runtime_error("cannot create a renderer: " + why);
  }
  sdl_ = std::make_unique<Sdl>(window, renderer);
}

Window::~Window() {
  SDL_DestroyRenderer(sdl_->renderer);
  SDL_DestroyWindow(sdl_->window);
  SDL_QuitSubSystem(kSubsystems);
}

Gpu& Window::Device() { return sdl_->gpu; }

std::string Window::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(sdl_->renderer, &info) == 0 ? info.name : "";
}

bool Window::Vsync() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl_->renderer, &info);
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void Window::FitToDisplay() {
  SDL_Window* window = sdl_->window;
  SDL_Rect usable;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const double scale = std::min({1.0, 0.95 * usable.w / std::max(w, 1), 0.95 * usable.h / std::max(h, 1)});
  if (scale >= 1) return;
  SDL_SetWindowSize(window, std::max(1, static_cast<int>(w * scale)), std::max(1, static_cast<int>(h * scale)));
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

bool Window::Minimised() const {
  return (SDL_GetWindowFlags(sdl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::WaitUntilDrawn() {
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(sdl_->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_->renderer, &w, &h);
  return {w, h};
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(sdl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::Clear(GpuColour background) {
  SDL_SetRenderTarget(sdl_->renderer, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_->renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_->renderer, background.r, background.g, background.b, background.a);
  SDL_RenderClear(sdl_->renderer);
}

Image Window::ReadPixels() {
  Image image;
  const glm::ivec2 size = DrawableSize();
  image.width = size.x;
  image.height = size.y;
  image.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  if (SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), size.x * 4) != 0)
    Fail("cannot read the frame back");
  return image;
}

void Window::Present() {
  SDL_RenderPresent(sdl_->renderer);
}

}  // namespace platform
