#include "render/triangulate.h"

#include <cmath>

namespace render {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Inclusive of the edges, so a reflex corner lying on an ear's edge blocks it.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, float orientation) {
  return orientation * Cross(b - a, p - a) >= 0 && orientation * Cross(c - b, p - b) >= 0 &&
         orientation * Cross(a - c, p - c) >= 0;
}

}  // namespace

float SignedArea2(std::span<const glm::vec2> outline) {
  float sum = 0;
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) sum += Cross(outline[i], outline[(i + 1) % n]);
  return sum;
}

void Triangulate(std::span<const glm::vec2> outline, int indexBase, std::vector<int>& indices) {
  const int n = static_cast<int>(outline.size());
  if (n < 3) return;
  const float orientation = SignedArea2(outline) >= 0 ? 1.0f : -1.0f;

  std::vector<int> ring(n);
  for (int i = 0; i < n; ++i) ring[i] = i;

  // Scale the "is it flat" threshold to the polygon so tiny icons and big
  // panels behave alike.
  glm::vec2 lo = outline[0], hi = outline[0];
  for (const glm::vec2& p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const glm::vec2 extent = hi - lo;
  const float flat = 1e-7f * (extent.x * extent.x + extent.y * extent.y);

  auto emit = [&](int a, int b, int c) {
    indices.push_back(indexBase + a);
    indices.push_back(indexBase + b);
    indices.push_back(indexBase + c);
  };

  int i = 0;
  int misses = 0;  // corners looked at since the last clip
  while (ring.size() > 3) {
    const int m = static_cast<int>(ring.size());
    i %= m;
    const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
    const glm::vec2 a = outline[ia], b = outline[ib], c = outline[ic];
    const float turn = orientation * Cross(b - a, c - b);

    bool ear = turn > flat;
    for (int k = 0; ear && k < m; ++k) {
      const int j = ring[k];
      if (j == ia || j == ib || j == ic) continue;
      const glm::vec2 p = outline[j];
      if (p == a || p == b || p == c) continue;  // touching corners of a bridged outline
      if (InTriangle(p, a, b, c, orientation)) ear = false;
    }

    if (ear) {
      emit(ia, ib, ic);
      ring.erase(ring.begin() + i);
      i = (i + m - 2) % (m - 1);  // the previous corner may have become an ear
      misses = 0;
      continue;
    }
    if (++misses < m) {
      ++i;
      continue;
    }
    // A full lap without an ear: drop a flat corner (it covers nothing), or,
    // for a self-intersecting outline, clip the current one anyway.
    int drop = -1;
    for (int k = 0; k < m && drop < 0; ++k) {
      const glm::vec2 pa = outline[ring[(k + m - 1) % m]], pb = outline[ring[k]], pc = outline[ring[(k + 1) % m]];
      if (std::fabs(Cross(pb - pa, pc - pb)) <= flat) drop = k;
    }
    if (drop < 0) emit(ia, ib, ic);
    ring.erase(ring.begin() + (drop < 0 ? i : drop));
    misses = 0;
  }
  const glm::vec2 a = outline[ring[0]], b = outline[ring[1]], c = outline[ring[2]];
  if (std::fabs(Cross(b - a, c - b)) > flat) emit(ring[0], ring[1], ring[2]);
}

}  // namespace render
