#pragma once
// Moving things around the fish.
//   Animated  a moving support: while the fish is inside its 3D trigger
//             volume, the fish moves with it, by translation only
//   Dynamic   remembers an object's starting pose and puts it back on Restart
#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Rigidbody3D;
struct Contact;
}  // namespace engine

namespace game {

class Player;

class Animated : public engine::Component {
 public:
  bool IsOnBoard() const { return isOnBoard; }

  void OnTriggerEnter(const engine::Contact& contact) override;
  void OnTriggerExit(const engine::Contact& contact) override;
  void Tick() override;

 private:
  Player* player = nullptr;  // found on the first contact
  bool isOnBoard = false;
  engine::Vec3 lastPosition{0, 0, 0};
};

class Dynamic : public engine::Component {
 public:
  void Restart();

  void OnFirstActivate() override;

 private:
  engine::Vec3 position{0, 0, 0};
  engine::Quat rotation = engine::IdentityRotation();
  bool isSet = false;
  engine::Rigidbody3D* rb = nullptr;
  bool isPhysicsBased = false;
};

}  // namespace game
