#include "platform/window.h"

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

Window::Window(const WindowOptions& options)
    : headless_(options.headless),
      fullscreen_(options.fullscreen) {
  // The left mouse button acts as a finger, so the desktop plays like a phone.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  const bool pickDummy = headless_ && !std::getenv("SDL_VIDEODRIVER");
  if (pickDummy) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  const int started = SDL_InitSubSystem(kSubsystems);
  if (pickDummy) SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // a later real window must not inherit it
  if (started != 0) Fail("cannot start SDL video");

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(kSubsystems);
    throw std::runtime_error("cannot open a window: " + why);
  }
  renderer_ = CreateRenderer(window_, headless_, options.vsync);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
    throw std::runtime_error("cannot create a renderer: " + why);
  }
  canvas_ = Canvas(renderer_);
}

Window::~Window() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
}

std::string Window::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

Canvas& Window::BeginFrame(Rgba background) {
  canvas_.Flush();
  // The canvas counts one frame at a time (a long session would overflow
  // counts kept from the start).
  canvas_.ResetStats();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(background.r), ToByte(background.g), ToByte(background.b),
                         ToByte(background.a));
  SDL_RenderClear(renderer_);
  canvas_.SetTarget(glm::vec2(glm::max(DrawableSize(), glm::ivec2(1, 1))));
  return canvas_;
}

Image Window::ReadPixels() {
  canvas_.Flush();
  Image image;
  const glm::ivec2 size = DrawableSize();
  image.width = size.x;
  image.height = size.y;
  image.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), size.x * 4) != 0)
    Fail("cannot read the frame back");
  return image;
}

void Window::Present() {
  canvas_.Flush();
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
