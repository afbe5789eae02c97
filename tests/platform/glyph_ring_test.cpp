/*
 * Checks the fast growing of a coverage map against a brute-force one, byte for byte. Each case
 * computes its shape into a coverage map, which then goes through GrowCoverage and Reference with
 * the same radius and pad. The results are compared with no tolerance, so both must round alike.
 */
#include "render/glyph_ring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace render {
namespace {

// Every covered pixel spreading to every pixel, the slow and plain way.
std::vector<unsigned char> Reference(const std::vector<unsigned char>& coverage, int w, int h, float radius, int pad) {
  const int W = w + 2 * pad, H = h + 2 * pad;
  std::vector<unsigned char> out(static_cast<size_t>(W) * H, 0);
  for (int sy = 0; sy < h; ++sy)
    for (int sx = 0; sx < w; ++sx) {
      const int c = coverage[static_cast<size_t>(sy) * w + sx];
      if (c == 0) continue;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const float d =
              std::sqrt(static_cast<float>((x - pad - sx) * (x - pad - sx) + (y - pad - sy) * (y - pad - sy)));
          // A pixel's own coverage lengthens its reach by up to one pixel. With radius 1, a pixel
          // of coverage 20 leaves its four neighbours at distance 1 with 20/255, stored as 20,
          // while the diagonals at 1.41 get nothing.
          const float reached = radius + static_cast<float>(c) / 255 - d;
          if (reached <= 0) continue;
          const auto value = static_cast<unsigned char>(std::min(reached, 1.0f) * 255 + 0.5f);
          unsigned char& o = out[static_cast<size_t>(y) * W + x];
          // The strongest spread wins instead of adding up, so the order of the source pixels does
          // not matter and overlaps cannot overflow the byte.
          o = std::max(o, value);
        }
    }
  return out;
}

// A pixel grows from the pixels round it only where they do not reach
// further already: the shapes where that shortcut could go wrong.
TEST(GlyphRing, GrowsEveryShapeAsEveryPixelSpreadingWould) {
  struct Case {
    std::string what;
    int w, h;
    std::uint32_t (*pixel)(int x, int y);
  };
  const Case cases[] = {
      {"a soft disc", 21, 21,
       [](int x, int y) -> std::uint32_t {
         const float d = std::hypot(static_cast<float>(x - 10), static_cast<float>(y - 10));
         return static_cast<std::uint32_t>(std::clamp(7.5f - d, 0.0f, 1.0f) * 255 + 0.5f);
       }},
      {"a stroke with a soft edge", 12, 16,
       [](int x, int) -> std::uint32_t { return x >= 3 && x <= 7 ? 255u
                                                : x == 8         ? 100u
                                                                 : 0u; }},
      {"steps of coverage", 9, 9,
       [](int x, int y) -> std::uint32_t { return static_cast<std::uint32_t>((x * 29 + y * 3) % 256); }},
      {"scattered pixels", 15, 11,
       [](int x, int y) -> std::uint32_t {
         return (x * 7 + y * 13) % 5 == 0 ? static_cast<std::uint32_t>((x * 37 + y * 91) % 256) : 0u;
       }},
      {"one faint pixel", 1, 1, [](int, int) -> std::uint32_t { return 20u; }},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> coverage(static_cast<size_t>(c.w) * c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        coverage[static_cast<size_t>(y) * c.w + x] = static_cast<unsigned char>(c.pixel(x, y));
    for (const float radius : {0.5f, 1.0f, 2.5f, 7.5f}) {
      // A full pixel reaches just short of radius + 1, so this margin holds the whole ring: radius
      // 2.5 gives pad 4, and nothing is cut off at the border.
      const int pad = static_cast<int>(std::ceil(radius)) + 1;
      EXPECT_EQ(GrowCoverage(coverage, c.w, c.h, radius, pad), Reference(coverage, c.w, c.h, radius, pad))
          << c.what << ", radius " << radius;
    }
  }
}

}  // namespace
}  // namespace render
