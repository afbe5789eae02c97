#pragma once
// A small headless window for drawing tests, and ways to look at what it drew.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/image.h"
#include "render/screen.h"
#include "render/screenshot.h"

namespace platform::testing {

using render::Screen;
using render::WritePng;

inline std::unique_ptr<Screen> OpenHeadless(int width = 64, int height = 64) {
  WindowOptions options;
  options.headless = true;
  options.width = width;
  options.height = height;
  return std::make_unique<Screen>(options);
}

struct Pixel {
  int r, g, b;
};

inline Pixel At(const Image& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

inline bool Near(Pixel p, Pixel want, int tolerance) {
  return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
         std::abs(p.b - want.b) <= tolerance;
}

inline std::string Show(Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// Set LEAPFIN_TEST_PICTURES to a folder to keep what the drawing tests drew.
inline void Keep(const Image& image, const std::string& name) {
  if (const char* folder = std::getenv("LEAPFIN_TEST_PICTURES")) WritePng(std::string(folder) + "/" + name + ".png", image);
}

}  // namespace platform::testing
