#pragma once
// Vector and rotation helpers in the game's conventions.
//
// World axes: x to the right, y up, z away from the camera.
// Euler angles are degrees, applied about z first, then x, then y; a product
// of rotations A * B applies B first. Angles read back lie in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat IdentityRotation() { return Quat(1, 0, 0, 0); }

// Rotation from Euler angles in degrees (about z, then x, then y).
Quat FromEuler(const Vec3& degrees);
inline Quat FromEuler(float x, float y, float z) { return FromEuler(Vec3(x, y, z)); }

// Euler angles in degrees, each in [0, 360), such that FromEuler gives back
// the same rotation.
Vec3 ToEuler(const Quat& q);

// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

// `v` scaled to length 1; the zero vector (or one too short to have a
// direction, or not finite) gives the zero vector, never NaN.
Vec3 SafeNormalize(const Vec3& v);

// Shortest rotation that turns direction `from` onto direction `to`; the
// identity when either is a zero vector.
Quat FromToRotation(const Vec3& from, const Vec3& to);

// Rotation whose +z axis points along `forward` and whose +y axis lies as
// close to `up` as possible; the identity for a zero `forward`.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

// Translation, rotation and scale as one matrix (scale applied first).
Mat4 ComposeTRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

}  // namespace engine
