#pragma once
// The ring drawn under a glyph, so a text reads over any background.
#include <vector>

namespace render {

// The coverage grown outward by `radius` pixels, on a bitmap `pad` pixels
// larger on every side: the ring drawn under a glyph. A partly covered edge
// pixel counts as reaching that far into its pixel, so the ring is as wide
// on a glyph's soft edges as on its sharp ones.
// `coverage` is `w` × `h` bytes, rows top to bottom; the result is
// (w + 2 pad) × (h + 2 pad), `pad` more than `radius` (ceil(radius) + 1).
std::vector<unsigned char> GrowCoverage(const std::vector<unsigned char>& coverage, int w, int h, float radius,
                                        int pad);

}  // namespace render
