#pragma once
// Easing curves of the game's effects: each maps the share of an effect's
// time gone, 0 to 1 (clamped), to how far along it looks.
#include <algorithm>
#include <cmath>

namespace game::ease {

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Fast, then settling.
inline float Out(float t) {
  const float u = 1 - Clamp01(t);
  return 1 - u * u * u;
}

// Overshoots a little and settles back: a pop.
inline float OutBack(float t) {
  t = Clamp01(t);
  constexpr float c = 1.7f;
  const float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}

// Up at once, then down: a flash or a bump over the effect's time.
inline float Bump(float t) {
  t = Clamp01(t);
  return std::sin(3.14159265f * t);
}

}  // namespace game::ease
