#pragma once
// Trigger volumes and rigid bodies. Triggers report contacts without
// blocking: OnTriggerEnter once when two volumes start to touch, and
// OnTriggerExit once when they part (or one is disabled, deactivated or
// destroyed), to the components of both objects. 2D volumes meet 2D volumes
// (in x and y), 3D volumes meet 3D ones.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Collider2D : public Component {
 public:
  enum class Shape { Circle, Box };
  Shape shape = Shape::Circle;
  bool isTrigger = true;
  Vec2 offset{0, 0};
  float radius = 0.5f;     // circle, scaled by the object's largest x/y scale
  Vec2 size{1, 1};         // box, scaled by the object's scale

  void OnCreate() override;
  void OnDeactivate() override;
  void OnDestroy() override;
};

class Collider3D : public Component {
 public:
  enum class Shape { Sphere, Box };
  Shape shape = Shape::Sphere;
  bool isTrigger = true;
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  Vec3 size{1, 1, 1};

  void OnCreate() override;
  void OnDeactivate() override;
  void OnDestroy() override;
};

// A 3D rigid body: moves its object by its linear velocity on every physics
// step (no gravity unless asked). Fast bodies are swept, so they cannot pass
// through a thin volume between two steps.
class Rigidbody3D : public Component {
 public:
  Vec3 velocity{0, 0, 0};
  bool useGravity = false;
  bool isKinematic = false;  // kinematic bodies are moved by their owner only
};

// A 2D rigid body; looked up by the fish but never driven.
class Rigidbody2D : public Component {
 public:
  Vec2 velocity{0, 0};
  bool isKinematic = true;
};

}  // namespace engine
