#include "platform/window.h"

#include "platform/sdl_window.h"
#include "platform/window_surface.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace platform {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

#ifdef __EMSCRIPTEN__
constexpr bool kWebGl = true;
#else
constexpr bool kWebGl = false;
#endif

}  // namespace

struct Window::Sdl {
  SDL_Window* window;
  std::unique_ptr<WindowSurface> surface;
};

SDL_Window* SdlParts::WindowOf(const Window& window) { return window.sdl_->window; }
SDL_Renderer* SdlParts::RendererOf(const Window& window) { return window.sdl_->surface->Renderer(); }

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
  if (kWebGl) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    flags |= SDL_WINDOW_OPENGL;
  }
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(kSubsystems);
    throw std::runtime_error("cannot open a window: " + why);
  }
  // The page draws through WebGL itself; should that not start, SDL's
  // renderer is tried as everywhere else.
  std::unique_ptr<WindowSurface> surface = kWebGl ? MakeWebGlSurface(window) : nullptr;
  if (!surface) surface = MakeRendererSurface(window, headless_, options.vsync);
  if (!surface) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
    throw std::runtime_error("cannot create a renderer: " + why);
  }
  sdl_ = std::make_unique<Sdl>(Sdl{window, std::move(surface)});
}

Window::~Window() {
  sdl_->surface.reset();
  SDL_DestroyWindow(sdl_->window);
  SDL_QuitSubSystem(kSubsystems);
}

Gpu& Window::Device() { return sdl_->surface->Device(); }

std::string Window::RendererName() const { return sdl_->surface->Name(); }

bool Window::Vsync() const { return sdl_->surface->Vsync(); }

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

void Window::WaitUntilDrawn() { sdl_->surface->WaitUntilDrawn(); }

glm::ivec2 Window::DrawableSize() const { return sdl_->surface->DrawableSize(); }

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(sdl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::Clear(GpuColour background) {
  sdl_->surface->BeginFrame();
  sdl_->surface->Clear(background);
}

void Window::BeginUncleared() { sdl_->surface->BeginFrame(); }

Image Window::ReadPixels() {
  Image image;
  const glm::ivec2 size = DrawableSize();
  image.width = size.x;
  image.height = size.y;
  image.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  if (!sdl_->surface->ReadPixels(image)) Fail("cannot read the frame back");
  return image;
}

void Window::Present() { sdl_->surface->Present(); }

}  // namespace platform
