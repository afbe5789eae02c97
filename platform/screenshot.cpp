#include "platform/screenshot.h"

#include <stdexcept>

// The PNG writer is compiled here, privately to this file, so the game does
// not depend on a prebuilt stb library (the browser build has none) and
// cannot clash with one that is linked anyway.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

void WritePng(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    throw std::runtime_error("cannot write " + path + ": the image is empty or its size does not match its pixels");
  }
  // The writer's fastest settings: its higher levels cost tens of
  // milliseconds a screenshot and save almost nothing on flat vector art,
  // and one fixed filter (each byte less the one to its left) suits it.
  stbi_write_png_compression_level = 1;
  stbi_write_force_png_filter = 1;
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace platform
