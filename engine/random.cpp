/*
 * Steps a 64-bit state to draw 32-bit numbers and maps them onto integer and float ranges. Results
 * depend on the seed and on the order of all draws since.
 */
#include "engine/random.h"

namespace engine {

// PCG32 (O'Neill): small, fast and with good statistics.
void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  NextBits();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  NextBits();
}

std::uint32_t Random::NextBits() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
  // An empty range uses up no draw.
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (0x100000000ULL / span) * span;
  std::uint64_t r;
  // For a span of 6 the limit is 4294967292, so the top four draws are thrown away and drawn
  // again.
  do {
    r = NextBits();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::Range(float min, float max) {
  const double unit = static_cast<double>(NextBits()) / 4294967295.0;  // [0, 1]
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
