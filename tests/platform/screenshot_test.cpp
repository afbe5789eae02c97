/*
 * Checks WritePng by reading its output back with stb_image, a separate decoder compiled into this
 * translation unit with only PNG support. Images go from raw RGBA bytes to a file in the temp
 * folder and back, and must match byte for byte. A malformed image or an unwritable path must
 * throw std::runtime_error.
 */
#include "render/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

using namespace ::render;
namespace {

// A frame's worth of flat areas, a gradient and single odd pixels: long
// runs and short ones for the compressor.
Image FlatArt(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Radius 30 around (60, 50), so a 200 by 120 image holds the whole disc.
      const bool disc = (x - 60) * (x - 60) + (y - 50) * (y - 50) < 900;
      // 7 and 97 share no factor, so a row has one odd pixel in every 97: x = 0, 97 and 194 in row
      // 0.
      const bool odd = (x * 7 + y * 13) % 97 == 0;
      image.rgba.push_back(disc ? 240 : static_cast<std::uint8_t>(y));
      image.rgba.push_back(odd ? 3 : static_cast<std::uint8_t>(disc ? 120 : 200));
      image.rgba.push_back(static_cast<std::uint8_t>(x / 50 * 60));
      image.rgba.push_back(disc ? 200 : 255);
    }
  }
  return image;
}

TEST(Screenshot, WritesAPngThatReadsBackTheSame) {
  Image tiny;
  tiny.width = 3;
  tiny.height = 2;
  // The pixel (10, 20, 30, 128) would come back changed if colour were premultiplied by alpha.
  tiny.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 128, 0, 0, 0, 0, 255, 255, 255, 255};
  for (const Image& image : {tiny, FlatArt(200, 120)}) {
    const std::string path = (std::filesystem::temp_directory_path() / "leapfin_screenshot_test.png").string();
    WritePng(path, image);

    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, to match the layout of rgba.
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(back, nullptr) << image.width << " x " << image.height;
    EXPECT_EQ(w, image.width);
    EXPECT_EQ(h, image.height);
    EXPECT_TRUE(std::vector<std::uint8_t>(back, back + image.rgba.size()) == image.rgba) << image.width << " x " << image.height;
    stbi_image_free(back);
    std::filesystem::remove(path);
  }
}

TEST(Screenshot, BadImagesAndUnwritablePathsAreErrors) {
  Image wrongSize;
  wrongSize.width = 2;
  wrongSize.height = 2;
  // Three bytes, where 2 x 2 pixels need 16.
  wrongSize.rgba.assign(3, 0);
  EXPECT_THROW(WritePng("/tmp/leapfin_never_written.png", wrongSize), std::runtime_error);

  Image ok;
  ok.width = ok.height = 1;
  ok.rgba = {1, 2, 3, 4};
  try {
    WritePng("/no/such/folder/shot.png", ok);
    ADD_FAILURE() << "writing into a missing folder must be an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/no/such/folder/shot.png"), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
