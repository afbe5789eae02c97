// The page's window: its canvas, drawn through WebGL, with no SDL. The page's
// script (platform/web/host.js) sizes the canvas to the play area's pixels
// between frames and says whether the page is in sight; full screen is the
// page's to ask for (on the first touch), so the game's own toggle does
// nothing here.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <stdexcept>

#include "platform/window.h"
#include "platform/window_surface.h"

namespace platform {

EM_JS(int, leapfin_page_hidden, (), { return Module.leapfinHost.hidden ? 1 : 0; });

struct Window::Native {
  std::unique_ptr<WindowSurface> surface;
};

Window::Window(const WindowOptions& options) : headless_(options.headless) {
  std::string why;
  std::unique_ptr<WindowSurface> surface = MakeWebGlSurface(why);
  if (!surface) throw std::runtime_error("cannot draw on the page: " + why);
  native_ = std::make_unique<Native>(Native{std::move(surface)});
}

Window::~Window() = default;

void Window::SetFullscreen(bool) {}
void Window::FitToDisplay() {}
bool Window::Minimised() const { return leapfin_page_hidden() != 0; }
WindowSurface& Window::Surface() const { return *native_->surface; }

}  // namespace platform

#endif
