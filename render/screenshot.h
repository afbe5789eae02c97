#pragma once
// Saving what the game drew, for screenshots and for looking at test output.
#include <string>

#include "platform/image.h"

namespace render {

// Writes `image` as a PNG file; throws std::runtime_error naming the path if
// the image is malformed or the file cannot be written.
void WritePng(const std::string& path, const platform::Image& image);

}  // namespace render
