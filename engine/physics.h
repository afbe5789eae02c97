#pragma once
// Trigger contacts (2D and 3D) and rigid bodies.
//
// Who meets whom. On every physics step each volume that is created, enabled
// and active in the hierarchy is tested against every other such volume of
// the same scene, 2D against 2D and 3D against 3D, when at least one of the
// two is a trigger. Volumes on the same object never meet, nor do volumes
// that belong to the same rigid body (a body owns the colliders on its object
// and on its children).
//
// Who hears what. Enter is reported once when a pair starts to touch and
// exit once when it parts, to every created component of both objects (the
// disabled ones too), each hearing the other object in Contact.other. A
// collider on a child of a rigid body is also heard by the body's object.
// Plain parents hear nothing of their children's contacts.
//
// When. Contacts are found on the physics step, and a volume that is
// disabled or deactivated is found gone on the next step: the exit goes to
// both sides then, the switched-off one included. A volume that is destroyed
// reports its exits at once, while its object still exists, to the other
// side only; Contact.other is then an object being destroyed, good for a look
// at its tag and nothing later. Unloading a scene destroys its objects newest
// first, so the older ones still hear the exits of the newer ones. Events of a step are gathered first and
// delivered after, in pair order (the order in which the volumes were
// created), exits before enters; a handler may destroy or deactivate objects:
// events for volumes destroyed meanwhile are dropped, and a side that never
// heard an enter hears no exit.
//
// Sweeping. Two volumes that were apart are tested along the straight paths
// they moved since the last step (moved by a body or by their own code), so a
// fast projectile cannot hop over a thin wall between two steps: it hears the
// enter on that step and the exit on the next. A pair in touch parts as soon
// as the two no longer overlap where they stand. Only moves are swept, not
// turns. A move faster than kSweepSpeedLimit is taken for a jump (a respawn,
// a reset) and only where it ends counts; so is the first move after the
// volume was switched off.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody3D;
class Runtime;
class Scene;

// A volume placed in the world, as the physics step tests it. 2D volumes
// lie in the plane z = 0 (a flat box has half.z = 0).
struct VolumeShape {
  enum class Kind { Ball, Box };
  Kind kind = Kind::Ball;
  Vec3 center{0, 0, 0};
  float radius = 0;  // ball
  Vec3 axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};  // box: unit axes
  Vec3 half{0, 0, 0};  // box: half extents along the axes
  float BoundingRadius() const;
};

// What a component hears about a contact of its object's trigger volume.
struct Contact {
  GameObject* other = nullptr;  // the object whose collider was touched
  bool is2D = true;
  Collider* otherCollider = nullptr;  // the volume on `other` that touched
  Collider* collider = nullptr;       // the volume of the hearing side
  const std::string& OtherTag() const;
};

class PhysicsWorld {
 public:
  // World units per second of game time; faster moves are jumps.
  static constexpr float kSweepSpeedLimit = 100.0f;
  static constexpr float kGravityY = -9.81f;

  explicit PhysicsWorld(Runtime& runtime);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // One fixed step: rigid bodies move, then contacts are reported.
  void Step(float dt);

  // Called by the colliders and bodies as they are created and destroyed.
  void AddVolume(Collider* volume);
  void RemoveVolume(Collider* volume);
  // The volume's next move is a jump, not swept.
  void ForgetMotion(const Collider* volume);
  void AddBody(Rigidbody3D* body);
  void RemoveBody(Rigidbody3D* body);

  // For tests and tools.
  std::size_t VolumeCount() const { return volumes_.size() - removedVolumes_; }
  std::size_t ContactCount() const { return contacts_.size(); }
  bool Touching(const Collider* a, const Collider* b) const;

 private:
  struct Volume {
    Collider* collider;  // nullptr once removed, until the next step closes the gap
    std::uint64_t serial;
    Vec3 lastCenter;
    bool hasLast;
    // Filled on each step while the volume is in play.
    Vec3 motion;
    bool trigger;
    const GameObject* object;
    const Scene* scene;
    const GameObject* body;
  };
  struct Reach {
    Vec3 center;
    float radius;  // negative: not in play this step
    bool is2D;
  };
  struct Pair {
    Collider* a;
    Collider* b;
    std::uint64_t sa, sb;  // a was created before b
  };
  struct Event {
    Collider* self;  // nullptr once delivered or dropped
    Collider* other;
    bool enter;
  };
  struct Watch {
    const Collider* volume;
    bool gone;
  };

  // Closes the gaps removed volumes left, keeping creation order.
  void Compact();
  void MoveBodies(float dt);
  void PlaceVolumes(float dt);
  void FindTouching();
  void QueueChanges();
  void Deliver(std::size_t from);
  void Send(const Event& e);
  // False when a handler destroyed one of the two volumes.
  bool Tell(GameObject& receiver, const Contact& c, bool enter, std::size_t watch);
  bool Meet(const Volume& a, const Volume& b, const VolumeShape& sa, const VolumeShape& sb, bool swept) const;

  Runtime* runtime_;
  std::vector<Volume> volumes_;       // creation order
  std::size_t removedVolumes_ = 0;
  std::vector<VolumeShape> shapes_;   // parallel to volumes_, per step
  std::vector<Reach> reach_;          // parallel to volumes_, per step
  std::vector<Rigidbody3D*> bodies_;  // creation order
  std::vector<Pair> contacts_;        // touching now, sorted by (sa, sb)
  std::vector<Pair> touching_;        // scratch of the step
  std::vector<Event> events_;
  std::vector<Watch> watches_;
  int delivering_ = 0;
  std::uint64_t nextSerial_ = 1;
  double lastStepTime_ = 0;
  bool stepped_ = false;
};

}  // namespace engine
