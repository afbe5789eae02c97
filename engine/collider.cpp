/*
 * Ties colliders and 3D bodies to the runtime's physics world and turns a collider's own measures
 * into a ball or box in world space. OnCreate and OnDestroy pair up to add and remove the
 * component there. WorldShape reads the object's matrix afresh on each call and stores nothing, so
 * a moved or rescaled object needs no notice. The last function gives the registry the types and
 * their fields.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_components.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/runtime.h"

namespace engine {

namespace {
constexpr float kTiny = 1e-6f;
}  // namespace

// For a box this is half its diagonal, which holds however the box is turned: half sides 3, 4 and
// 0 give 5.
float VolumeShape::BoundingRadius() const { return kind == Kind::Ball ? radius : glm::length(half); }

void Collider::OnCreate() { runtime().physics().AddVolume(this); }
// A volume switched off and on again between two steps must not be swept
// from where it was before: it may have been put somewhere else meanwhile.
void Collider::OnDeactivate() { runtime().physics().ForgetMotion(this); }
void Collider::OnDestroy() { runtime().physics().RemoveVolume(this); }

void Rigidbody3D::OnCreate() { runtime().physics().AddBody(this); }
void Rigidbody3D::OnDestroy() { runtime().physics().RemoveBody(this); }

VolumeShape Collider2D::WorldShape() const {
  const Mat4 m = gameObject().WorldMatrix();
  VolumeShape s;
  s.center = Vec3(m * Vec4(offset.x, offset.y, 0, 1));
  // Depth is dropped, so the object's z has no say in where a 2D volume lies.
  s.center.z = 0;
  const Vec2 x(m[0].x, m[0].y);
  const Vec2 y(m[1].x, m[1].y);
  const float lx = glm::length(x);
  const float ly = glm::length(y);
  if (shape == Shape::Circle) {
    s.kind = VolumeShape::Kind::Ball;
    // The lengths are taken in 3D, so tilting the object out of the plane does not shrink the
    // circle. A radius of 0.5 under scales 2 and 3 gives 1.5.
    s.radius = std::abs(radius) * std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])));
    return s;
  }
  s.kind = VolumeShape::Kind::Box;
  // The box turns with the object about z; its sides are where the object's
  // x and y axes fall in the plane.
  Vec2 u(1, 0);
  if (lx > kTiny) {
    u = x / lx;
  } else if (ly > kTiny) {
    // The x axis has vanished in the plane, as after a quarter turn about y, so the y axis turned
    // back by 90 degrees stands in: y = (0, 1) gives u = (1, 0). With both gone u keeps its start
    // value, and nothing is divided by zero.
    u = Vec2(y.y, -y.x) / ly;
  }
  s.axis[0] = Vec3(u.x, u.y, 0);
  s.axis[1] = Vec3(-u.y, u.x, 0);
  s.axis[2] = Vec3(0, 0, 1);
  s.half = Vec3(lx * std::abs(size.x) * 0.5f, ly * std::abs(size.y) * 0.5f, 0);
  return s;
}

VolumeShape Collider3D::WorldShape() const {
  const Mat4 m = gameObject().WorldMatrix();
  VolumeShape s;
  s.center = Vec3(m * Vec4(center, 1));
  const float l[3] = {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
  if (shape == Shape::Sphere) {
    s.kind = VolumeShape::Kind::Ball;
    s.radius = std::abs(radius) * std::max({l[0], l[1], l[2]});
    return s;
  }
  s.kind = VolumeShape::Kind::Box;
  for (int i = 0; i < 3; ++i) {
    // A box flattened to nothing along an axis keeps the unit axis.
    if (l[i] > kTiny) s.axis[i] = Vec3(m[i]) / l[i];
    // A negative size counts by its magnitude: -2 under scale 3 gives a half side of 3.
    s.half[i] = l[i] * std::abs(size[i]) * 0.5f;
  }
  return s;
}

template <>
struct EnumNames<Collider2D::Shape> {
  static constexpr const char* names[] = {"circle", "box"};
};
template <>
struct EnumNames<Collider3D::Shape> {
  static constexpr const char* names[] = {"sphere", "box"};
};

void RegisterPhysicsComponents(ComponentRegistry& r) {
  r.Add<Collider2D>("Collider2D")
      .Field("shape", &Collider2D::shape)
      .Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .SizeField("radius", &Collider2D::radius)
      .SizeField("size", &Collider2D::size);
  r.Add<Collider3D>("Collider3D")
      .Field("shape", &Collider3D::shape)
      .Field("isTrigger", &Collider3D::isTrigger)
      .Field("center", &Collider3D::center)
      .SizeField("radius", &Collider3D::radius)
      .SizeField("size", &Collider3D::size);
  r.Add<Rigidbody3D>("Rigidbody3D")
      .Field("velocity", &Rigidbody3D::velocity)
      .Field("useGravity", &Rigidbody3D::useGravity)
      .Field("isKinematic", &Rigidbody3D::isKinematic);
  r.Add<Rigidbody2D>("Rigidbody2D").Field("velocity", &Rigidbody2D::velocity).Field("isKinematic", &Rigidbody2D::isKinematic);
}

}  // namespace engine
