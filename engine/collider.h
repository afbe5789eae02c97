#pragma once
// Trigger volumes and rigid bodies. Triggers report contacts without
// blocking: OnTriggerEnter once when two volumes start to touch, and
// OnTriggerExit once when they part (or one is disabled, deactivated or
// destroyed), to the components of both objects. 2D volumes meet 2D volumes
// (in x and y), 3D volumes meet 3D ones. The rules of who hears what are at
// the top of engine/physics.h.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics.h"

namespace engine {

// What the 2D and 3D volumes share: they register with the runtime's
// PhysicsWorld while they exist.
class Collider : public Component {
 public:
  virtual bool Is2D() const = 0;
  virtual bool IsTrigger() const = 0;
  // Where the volume is now: its object's world pose and scale applied.
  virtual VolumeShape WorldShape() const = 0;

  void OnCreate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  // The volume's place in the physics world's list: removing it is a lookup, not a search.
  std::size_t volumeSlot_ = static_cast<std::size_t>(-1);
};

class Collider2D : public Collider {
 public:
  enum class Shape { Circle, Box };
  Shape shape = Shape::Circle;
  bool isTrigger = true;
  Vec2 offset{0, 0};
  float radius = 0.5f;     // circle, scaled by the object's largest x/y scale
  Vec2 size{1, 1};         // box, scaled by the object's scale, turned with it about z

  bool Is2D() const override { return true; }
  bool IsTrigger() const override { return isTrigger; }
  VolumeShape WorldShape() const override;
};

class Collider3D : public Collider {
 public:
  enum class Shape { Sphere, Box };
  Shape shape = Shape::Sphere;
  bool isTrigger = true;
  Vec3 center{0, 0, 0};
  float radius = 0.5f;     // sphere, scaled by the object's largest scale
  Vec3 size{1, 1, 1};      // box, scaled and turned with the object

  bool Is2D() const override { return false; }
  bool IsTrigger() const override { return isTrigger; }
  VolumeShape WorldShape() const override;
};

// A 3D rigid body: moves its object by its linear velocity on every physics
// step (no gravity unless asked). Fast bodies are swept, so they cannot pass
// through a thin volume between two steps. Colliders on the body's object
// and on its children belong to the body: their contacts are also reported
// to the body's object, and they never meet each other.
class Rigidbody3D : public Component {
 public:
  Vec3 velocity{0, 0, 0};
  bool useGravity = false;
  bool isKinematic = false;  // kinematic bodies are moved by their owner only

  void OnCreate() override;
  void OnDestroy() override;
};

// A 2D rigid body; looked up by the fish but never driven. Like the 3D body
// it owns the 2D colliders on its object and its children.
class Rigidbody2D : public Component {
 public:
  Vec2 velocity{0, 0};
  bool isKinematic = true;
};

}  // namespace engine
