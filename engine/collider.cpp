#include "engine/collider.h"

#include "engine/engine_components.h"

namespace engine {

void Collider2D::OnCreate() {}
void Collider2D::OnDeactivate() {}
void Collider2D::OnDestroy() {}
void Collider3D::OnCreate() {}
void Collider3D::OnDeactivate() {}
void Collider3D::OnDestroy() {}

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
      .Field("radius", &Collider2D::radius)
      .Field("size", &Collider2D::size);
  r.Add<Collider3D>("Collider3D")
      .Field("shape", &Collider3D::shape)
      .Field("isTrigger", &Collider3D::isTrigger)
      .Field("center", &Collider3D::center)
      .Field("radius", &Collider3D::radius)
      .Field("size", &Collider3D::size);
  r.Add<Rigidbody3D>("Rigidbody3D")
      .Field("velocity", &Rigidbody3D::velocity)
      .Field("useGravity", &Rigidbody3D::useGravity)
      .Field("isKinematic", &Rigidbody3D::isKinematic);
  r.Add<Rigidbody2D>("Rigidbody2D").Field("velocity", &Rigidbody2D::velocity).Field("isKinematic", &Rigidbody2D::isKinematic);
}

}  // namespace engine
