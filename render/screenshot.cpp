#include "render/screenshot.h"

#include <cstdlib>
#include <stdexcept>

#if LEAPFIN_HAS_ZLIB
#include <zlib.h>

namespace {

// zlib's run-length strategy at its fastest level for the PNG's compressed
// stream: the screenshots are flat vector art, whose filtered rows are long
// runs, and it takes about a quarter of the time of the writer's own
// compressor (13 ms against 60 ms at 1080 x 1920) for a file half as big.
// The buffer is malloc'd because the writer frees it with free().
unsigned char* CompressRuns(unsigned char* data, int length, int* outLength, int /*quality*/) {
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return nullptr;
  const uLong capacity = deflateBound(&stream, static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(capacity));
  if (out) {
    stream.next_in = data;
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(capacity);
    if (deflate(&stream, Z_FINISH) == Z_STREAM_END) {
      *outLength = static_cast<int>(stream.total_out);
    } else {
      std::free(out);
      out = nullptr;
    }
  }
  deflateEnd(&stream);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS CompressRuns
#endif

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

namespace render {

void WritePng(const std::string& path, const platform::Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    throw std::runtime_error("cannot write " + path + ": the image is empty or its size does not match its pixels");
  }
  // One fixed filter (each byte less the one to its left) turns flat
  // vector art into runs. Without zlib (the browser build), the writer's own
  // compressor at its fastest level: its higher levels cost tens of
  // milliseconds a screenshot and save almost nothing on this art.
  stbi_write_png_compression_level = 1;
  stbi_write_force_png_filter = 1;
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace render
