#include "platform/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
namespace {

TEST(Screenshot, WritesAPngThatReadsBackTheSame) {
  Image image;
  image.width = 3;
  image.height = 2;
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 128, 0, 0, 0, 0, 255, 255, 255, 255};
  const std::string path = (std::filesystem::temp_directory_path() / "leapfin_screenshot_test.png").string();
  WritePng(path, image);

  int w = 0, h = 0, channels = 0;
  unsigned char* back = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(back, back + 24), image.rgba);
  stbi_image_free(back);
  std::filesystem::remove(path);
}

TEST(Screenshot, BadImagesAndUnwritablePathsAreErrors) {
  Image wrongSize;
  wrongSize.width = 2;
  wrongSize.height = 2;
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
