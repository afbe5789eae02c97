#include "render/screen.h"

#include <glm/glm.hpp>

namespace render {

Screen::Screen(const platform::WindowOptions& options) : Window(options), canvas_(&Device()) {}

Canvas& Screen::BeginFrame(Rgba background) {
  canvas_.Flush();
  Clear({ToByte(background.r), ToByte(background.g), ToByte(background.b), ToByte(background.a)});
  return Started();
}

Canvas& Screen::BeginCoveredFrame() {
  canvas_.Flush();
  BeginUncleared();
  return Started();
}

Canvas& Screen::Started() {
  // The canvas counts one frame at a time (a long session would overflow
  // counts kept from the start).
  canvas_.ResetStats();
  canvas_.SetTarget(glm::vec2(glm::max(DrawableSize(), glm::ivec2(1, 1))));
  return canvas_;
}

platform::Image Screen::ReadPixels() {
  canvas_.Flush();
  return Window::ReadPixels();
}

void Screen::Present() {
  canvas_.Flush();
  Window::Present();
}

}  // namespace render
