// The half of a Window that draws its frames: the same over SDL's renderer
// and over the page's WebGL, through the surface under the window.
#include <stdexcept>

#include "platform/window.h"
#include "platform/window_surface.h"

namespace platform {

Gpu& Window::Device() { return Surface().Device(); }
std::string Window::RendererName() const { return Surface().Name(); }
bool Window::Vsync() const { return Surface().Vsync(); }
glm::ivec2 Window::DrawableSize() const { return Surface().DrawableSize(); }
void Window::WaitUntilDrawn() { Surface().WaitUntilDrawn(); }

void Window::Clear(GpuColour background) {
  Surface().BeginFrame();
  Surface().Clear(background);
}

void Window::BeginUncleared() { Surface().BeginFrame(); }

Image Window::ReadPixels() {
  Image image;
  const glm::ivec2 size = DrawableSize();
  image.width = size.x;
  image.height = size.y;
  image.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  if (!Surface().ReadPixels(image)) throw std::runtime_error("cannot read the frame back");
  return image;
}

void Window::Present() { Surface().Present(); }

}  // namespace platform
