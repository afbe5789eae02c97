#include "engine/physics.h"

#include "engine/object.h"

namespace engine {

const std::string& Contact::OtherTag() const { return other->Tag(); }

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}

}  // namespace engine
