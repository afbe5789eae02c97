/*
 * Opens SDL's window with a drawing surface on it, and takes both down again. The constructor
 * starts the subsystems, then the window, then the surface, and a step that fails undoes the
 * earlier ones itself, because no destructor runs for an object whose constructor threw. Once
 * built, native_ holds both parts, and the other methods reach them through it.
 */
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

}  // namespace

struct Window::Native {
  SDL_Window* window;
  std::unique_ptr<WindowSurface> surface;
};

SDL_Window* SdlParts::WindowOf(const Window& window) { return window.native_->window; }
SDL_Renderer* SdlParts::RendererOf(const Window& window) { return window.native_->surface->Renderer(); }

Window::Window(const WindowOptions& options)
    : headless_(options.headless),
      fullscreen_(options.fullscreen) {
  // The left mouse button acts as a finger, so the desktop plays like a phone.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  // A driver named in the environment wins over the dummy one, so a headless window can still run
  // on it.
  const bool pickDummy = headless_ && !std::getenv("SDL_VIDEODRIVER");
  if (pickDummy) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // Over SDL_VIDEODRIVER too: the one who asks for a driver by name means it.
  if (!options.videoDriver.empty())
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
  // SDL counts these starts, so each successful one needs its own SDL_QuitSubSystem, here on
  // failure or in the destructor.
  const int started = SDL_InitSubSystem(kSubsystems);
  // A later window must not inherit either.
  if (pickDummy || !options.videoDriver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0) Fail("cannot start SDL video");

  // The canvas draws flat layers in order and clips by scissor: no depth
  // buffer (SDL asks for one by default).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    // The reason is copied first, since the clean-up calls below may replace SDL's error text.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(kSubsystems);
    throw std::runtime_error("cannot open a window: " + why);
  }
  std::unique_ptr<WindowSurface> surface = MakeRendererSurface(window, headless_, options.vsync);
  if (!surface) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
    throw std::runtime_error("cannot create a renderer: " + why);
  }
  native_ = std::make_unique<Native>(Native{window, std::move(surface)});
}

Window::~Window() {
  // The surface goes first because its renderer draws on the window destroyed next.
  native_->surface.reset();
  SDL_DestroyWindow(native_->window);
  SDL_QuitSubSystem(kSubsystems);
}

void Window::FitToDisplay() {
  SDL_Window* window = native_->window;
  SDL_Rect usable;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // The tighter side decides, and 1.0 keeps the window from growing. A 540 × 960 window on a
  // usable 1280 × 720 gets min(1, 2.25, 0.7125), so its width becomes 384.
  const double scale = std::min({1.0, 0.95 * usable.w / std::max(w, 1), 0.95 * usable.h / std::max(h, 1)});
  if (scale >= 1) return;
  SDL_SetWindowSize(window, std::max(1, static_cast<int>(w * scale)), std::max(1, static_cast<int>(h * scale)));
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

bool Window::Minimised() const {
  return (SDL_GetWindowFlags(native_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::SetFullscreen(bool on) {
  // The flag changes only if SDL agreed, so after a refusal ToggleFullscreen still starts from the
  // real state.
  if (SDL_SetWindowFullscreen(native_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

WindowSurface& Window::Surface() const { return *native_->surface; }

}  // namespace platform
