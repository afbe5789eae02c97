#pragma once
// Trigger contacts (2D and 3D) and rigid bodies.
#include <string>

namespace engine {

class GameObject;
class Runtime;

// What a component hears about a contact of its object's trigger volume.
struct Contact {
  GameObject* other = nullptr;  // the object whose collider was touched
  bool is2D = true;
  const std::string& OtherTag() const;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld();
  // One fixed step: rigid bodies move, then contacts are reported.
  void Step(float dt);

 private:
  Runtime* runtime_;
};

}  // namespace engine
