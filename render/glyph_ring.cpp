#include "render/glyph_ring.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace render {

std::vector<unsigned char> GrowCoverage(const std::vector<unsigned char>& coverage, int w, int h, float radius,
                                        int pad) {
  const int W = w + 2 * pad, H = h + 2 * pad;
  std::vector<unsigned char> out(static_cast<size_t>(W) * H, 0);
  // Each covered pixel spreads to the pixels round it, through a table of
  // the distances of the offsets it can reach, made once per glyph: empty
  // pixels (most of a glyph's box) cost nothing, and no square root is
  // taken per pixel. (Rounding keeps order, so the largest rounded value is
  // the rounded largest.) `pad` exceeds `reach`: every offset lands inside
  // the grown bitmap.
  const int reach = static_cast<int>(std::ceil(radius));
  const int side = 2 * reach + 1;
  std::vector<float> distances(static_cast<size_t>(side) * side);
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx)
      distances[static_cast<size_t>(dy + reach) * side + (dx + reach)] =
          std::sqrt(static_cast<float>(dx * dx + dy * dy));
  }
  auto at = [&](int x, int y) -> int {
    return x >= 0 && y >= 0 && x < w && y < h ? coverage[static_cast<size_t>(y) * w + x] : -1;
  };
  for (int sy = 0; sy < h; ++sy) {
    for (int sx = 0; sx < w; ++sx) {
      const int c = coverage[static_cast<size_t>(sy) * w + sx];
      if (c == 0) continue;
      // A neighbour at least as covered reaches every pixel beyond it, on
      // its side, further than this one does (it is nearer to each of them
      // and lifted as high): this pixel spreads only to the other side. The
      // inside of a stroke, covered all round, fills just its own pixel; a
      // straight edge spreads along one row or column.
      const int x0 = at(sx - 1, sy) >= c ? 0 : -reach, x1 = at(sx + 1, sy) >= c ? 0 : reach;
      const int y0 = at(sx, sy - 1) >= c ? 0 : -reach, y1 = at(sx, sy + 1) >= c ? 0 : reach;
      unsigned char* centre = out.data() + static_cast<std::ptrdiff_t>(sy + pad) * W + (sx + pad);
      const float lift = radius + static_cast<float>(c) / 255;
      for (int dy = y0; dy <= y1; ++dy) {
        const float* row = distances.data() + static_cast<size_t>(dy + reach) * side + reach;
        unsigned char* target = centre + static_cast<std::ptrdiff_t>(dy) * W;
        for (int dx = x0; dx <= x1; ++dx) {
          const float reached = lift - row[dx];
          if (reached <= 0) continue;
          const auto value = static_cast<unsigned char>(std::min(reached, 1.0f) * 255 + 0.5f);
          if (value > target[dx]) target[dx] = value;
        }
      }
    }
  }
  return out;
}

}  // namespace render
