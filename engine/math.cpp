#include "engine/math.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

Quat AxisAngle(const Vec3& axis, float degrees) {
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return Quat(std::cos(half), axis.x * s, axis.y * s, axis.z * s);
}
}  // namespace

Quat FromEuler(const Vec3& d) {
  return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

float WrapDegrees(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 ToEuler(const Quat& q) {
  // With M = Ry * Rx * Rz: M[1][2] = -sin x, M[0][2] = sin y cos x,
  // M[2][2] = cos y cos x, M[1][0] = cos x sin z, M[1][1] = cos x cos z.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  const float sx = -at(1, 2);
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: fold the z turn into y.
    x = sx > 0 ? kPi / 2 : -kPi / 2;
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Vec3 SafeNormalize(const Vec3& v) {
  const float len2 = glm::dot(v, v);
  if (!(len2 > 1e-12f) || !std::isfinite(len2)) return Vec3(0, 0, 0);
  return v / std::sqrt(len2);
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  // A zero direction has no way to point: no turn.
  const Vec3 a = SafeNormalize(from);
  const Vec3 b = SafeNormalize(to);
  if (glm::dot(a, a) == 0.0f || glm::dot(b, b) == 0.0f) return IdentityRotation();
  const float d = glm::dot(a, b);
  if (d >= 1.0f - 1e-6f) return IdentityRotation();
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: any axis at right angles serves.
    Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
    return AxisAngle(glm::normalize(axis), 180.0f);
  }
  const Vec3 c = glm::cross(a, b);
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return IdentityRotation();
  const Vec3 z = glm::normalize(forward);
  Vec3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-12f) return FromToRotation(Vec3(0, 0, 1), z);
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Mat4 ComposeTRS(const Vec3& p, const Quat& r, const Vec3& s) {
  Mat4 m = glm::mat4_cast(r);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(p, 1.0f);
  return m;
}

}  // namespace engine
