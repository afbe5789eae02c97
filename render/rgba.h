#pragma once
// Colour as the desktop front end draws it: float channels in 0..1, straight
// (not premultiplied) alpha, so 0.3 alpha means 30% opacity.
#include <cstdint>

namespace render {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Channel-wise product: how a tint colours a primitive.
inline Rgba operator*(const Rgba& x, const Rgba& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

inline Rgba WithAlpha(Rgba c, float a) {
  c.a = a;
  return c;
}

// 0..1 to 0..255 with rounding; out-of-range values are clamped, not wrapped.
inline std::uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;  // also catches NaN
  if (v >= 1) return 255;
  return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace render
