#include "engine/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace engine {

namespace {

// Volumes that just touch count as touching; the slack absorbs rounding in
// world poses.
constexpr float kSlack = 1e-5f;

float PointBoxDistanceSq(const Vec3& p, const VolumeShape& box) {
  const Vec3 rel = p - box.center;
  float d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const float out = std::abs(glm::dot(rel, box.axis[i])) - box.half[i];
    if (out > 0) d2 += out * out;
  }
  return d2;
}

// Whether the path from `from` along `path` (t in [0, 1]) passes through the
// box grown by `grow` on every side: the usual clipping against slabs.
bool PathCrossesGrownBox(const Vec3& from, const Vec3& path, const VolumeShape& box, float grow) {
  float t0 = 0, t1 = 1;
  const Vec3 rel = from - box.center;
  for (int i = 0; i < 3; ++i) {
    const float s = glm::dot(rel, box.axis[i]);
    const float ds = glm::dot(path, box.axis[i]);
    const float h = box.half[i] + grow;
    if (std::abs(ds) < 1e-12f) {
      if (std::abs(s) > h) return false;
      continue;
    }
    float a = (-h - s) / ds, b = (h - s) / ds;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

bool BallPathMeetsBall(const Vec3& p0, const Vec3& p1, float r, const Vec3& c) {
  const Vec3 d = p1 - p0;
  const float len2 = glm::dot(d, d);
  const float t = len2 > 0 ? std::clamp(glm::dot(c - p0, d) / len2, 0.0f, 1.0f) : 0.0f;
  const Vec3 q = p0 + d * t;
  const float reach = r + kSlack;
  return glm::dot(q - c, q - c) <= reach * reach;
}

// A ball of radius r moving from p0 to p1 against a box standing still.
bool BallPathMeetsBox(const Vec3& p0, const Vec3& p1, float r, const VolumeShape& box) {
  const float reach = (r + kSlack) * (r + kSlack);
  if (PointBoxDistanceSq(p1, box) <= reach || PointBoxDistanceSq(p0, box) <= reach) return true;
  // The rounded box lies inside the box grown by r: most paths end here.
  if (!PathCrossesGrownBox(p0, p1 - p0, box, r + kSlack)) return false;
  // The distance from a point on the path to the box is convex along the
  // path, so its least value is found by narrowing the interval.
  float lo = 0, hi = 1;
  for (int k = 0; k < 40; ++k) {
    const float m1 = lo + (hi - lo) / 3;
    const float m2 = hi - (hi - lo) / 3;
    const float f1 = PointBoxDistanceSq(p0 + (p1 - p0) * m1, box);
    const float f2 = PointBoxDistanceSq(p0 + (p1 - p0) * m2, box);
    if (f1 <= reach || f2 <= reach) return true;
    if (f1 < f2) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  return false;
}

float Extent(const VolumeShape& box, const Vec3& axis) {
  return box.half.x * std::abs(glm::dot(box.axis[0], axis)) + box.half.y * std::abs(glm::dot(box.axis[1], axis)) +
         box.half.z * std::abs(glm::dot(box.axis[2], axis));
}

// Box a moving by `d` (from a.center - d to a.center) against box b: on each
// separating axis the two overlap during an interval of the move; the boxes
// meet when all intervals share a moment.
bool BoxPathMeetsBox(const VolumeShape& a, const Vec3& d, const VolumeShape& b) {
  Vec3 axes[15];
  int n = 0;
  for (int i = 0; i < 3; ++i) axes[n++] = a.axis[i];
  for (int i = 0; i < 3; ++i) axes[n++] = b.axis[i];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const Vec3 c = glm::cross(a.axis[i], b.axis[j]);
      const float len2 = glm::dot(c, c);
      if (len2 > 1e-8f) axes[n++] = c / std::sqrt(len2);
    }
  }
  const Vec3 start = a.center - d - b.center;
  float t0 = 0, t1 = 1;
  for (int k = 0; k < n; ++k) {
    const Vec3& axis = axes[k];
    const float reach = Extent(a, axis) + Extent(b, axis) + kSlack;
    const float s = glm::dot(start, axis);
    const float ds = glm::dot(d, axis);
    if (std::abs(ds) < 1e-12f) {
      if (std::abs(s) > reach) return false;
      continue;
    }
    float lo = (-reach - s) / ds, hi = (reach - s) / ds;
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
    if (t0 > t1) return false;
  }
  return true;
}

// Volume a moving by `d` (it was at a.center - d) against b standing still.
bool PathMeets(const VolumeShape& a, const Vec3& d, const VolumeShape& b) {
  using Kind = VolumeShape::Kind;
  if (a.kind == Kind::Ball && b.kind == Kind::Ball) return BallPathMeetsBall(a.center - d, a.center, a.radius + b.radius, b.center);
  if (a.kind == Kind::Ball) return BallPathMeetsBox(a.center - d, a.center, a.radius, b);
  // Seen from the box, the ball moves the other way.
  if (b.kind == Kind::Ball) return BallPathMeetsBox(b.center + d, b.center, b.radius, a);
  return BoxPathMeetsBox(a, d, b);
}

// The object of the rigid body that owns the volume, if any.
GameObject* BodyOf(const Collider& volume) {
  const bool flat = volume.Is2D();
  for (GameObject* o = &volume.gameObject(); o; o = o->Parent()) {
    if (flat ? static_cast<bool>(o->GetComponent<Rigidbody2D>()) : static_cast<bool>(o->GetComponent<Rigidbody3D>())) return o;
  }
  return nullptr;
}

bool Before(const std::uint64_t a1, const std::uint64_t b1, const std::uint64_t a2, const std::uint64_t b2) {
  return a1 != a2 ? a1 < a2 : b1 < b2;
}

}  // namespace

const std::string& Contact::OtherTag() const { return other->Tag(); }

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::AddVolume(Collider* volume) {
  Volume v{};
  v.collider = volume;
  v.serial = nextSerial_++;
  volume->volumeSlot_ = volumes_.size();
  volumes_.push_back(v);
}

void PhysicsWorld::RemoveVolume(Collider* volume) {
  const std::size_t slot = volume->volumeSlot_;
  if (slot >= volumes_.size() || volumes_[slot].collider != volume) return;
  volumes_[slot].collider = nullptr;
  volume->volumeSlot_ = static_cast<std::size_t>(-1);
  ++removedVolumes_;
  for (Watch& w : watches_) {
    if (w.volume == volume) w.gone = true;
  }
  // Nothing may reach the volume once it is freed: its own pending events go,
  // enters it was about to cause go (that side then hears no exit either),
  // and exits it was about to cause are delivered now, while it exists.
  std::vector<Collider*> unheard;
  const std::size_t from = events_.size();
  for (std::size_t i = 0; i < from; ++i) {
    const Event e = events_[i];
    if (!e.self || (e.self != volume && e.other != volume)) continue;
    events_[i].self = nullptr;
    if (e.self == volume) continue;
    if (e.enter) {
      unheard.push_back(e.self);
    } else {
      events_.push_back(e);
    }
  }
  for (std::size_t i = 0; i < contacts_.size();) {
    const Pair p = contacts_[i];
    if (p.a != volume && p.b != volume) {
      ++i;
      continue;
    }
    contacts_.erase(contacts_.begin() + static_cast<std::ptrdiff_t>(i));
    Collider* survivor = p.a == volume ? p.b : p.a;
    if (std::find(unheard.begin(), unheard.end(), survivor) == unheard.end()) events_.push_back({survivor, volume, false});
  }
  Deliver(from);
}

void PhysicsWorld::ForgetMotion(const Collider* volume) {
  const std::size_t slot = volume->volumeSlot_;
  if (slot < volumes_.size() && volumes_[slot].collider == volume) volumes_[slot].hasLast = false;
}

void PhysicsWorld::Compact() {
  if (removedVolumes_ == 0) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < volumes_.size(); ++r) {
    if (!volumes_[r].collider) continue;
    volumes_[w] = volumes_[r];
    volumes_[w].collider->volumeSlot_ = w;
    ++w;
  }
  volumes_.resize(w);
  removedVolumes_ = 0;
}

void PhysicsWorld::AddBody(Rigidbody3D* body) { bodies_.push_back(body); }

void PhysicsWorld::RemoveBody(Rigidbody3D* body) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

bool PhysicsWorld::Touching(const Collider* a, const Collider* b) const {
  return std::any_of(contacts_.begin(), contacts_.end(),
                     [&](const Pair& p) { return (p.a == a && p.b == b) || (p.a == b && p.b == a); });
}

void PhysicsWorld::Step(float dt) {
  Compact();  // volumes are only removed between steps or while contacts are delivered
  MoveBodies(dt);
  PlaceVolumes(dt);
  FindTouching();
  QueueChanges();
  Deliver(0);
}

void PhysicsWorld::MoveBodies(float dt) {
  for (Rigidbody3D* body : bodies_) {
    if (!body->IsCreated() || !body->IsActiveAndEnabled() || body->isKinematic) continue;
    if (body->useGravity) body->velocity.y += kGravityY * dt;
    GameObject& o = body->gameObject();
    o.SetPosition(o.Position() + body->velocity * dt);
  }
}

void PhysicsWorld::PlaceVolumes(float dt) {
  const double now = runtime_->clock().NowPrecise();
  const float since = stepped_ ? static_cast<float>(std::max(0.0, now - lastStepTime_)) : 0.0f;
  lastStepTime_ = now;
  stepped_ = true;
  // Code that moves its object each frame moves it over the frames since the
  // last step; a body moves it within this step.
  const float reach = kSweepSpeedLimit * (since + dt);
  shapes_.resize(volumes_.size());
  reach_.resize(volumes_.size());
  for (std::size_t i = 0; i < volumes_.size(); ++i) {
    Volume& v = volumes_[i];
    const Collider& c = *v.collider;
    const GameObject& o = c.gameObject();
    const bool live = c.IsCreated() && c.Enabled() && o.ActiveInHierarchy() && !o.IsDestroyed();
    if (!live) {
      v.hasLast = false;
      reach_[i] = {Vec3(0), -1, false};
      continue;
    }
    shapes_[i] = c.WorldShape();
    const Vec3 center = shapes_[i].center;
    Vec3 moved = v.hasLast ? center - v.lastCenter : Vec3(0);
    if (glm::dot(moved, moved) > reach * reach) moved = Vec3(0);
    v.motion = moved;
    v.lastCenter = center;
    v.hasLast = true;
    v.trigger = c.IsTrigger();
    v.object = &o;
    v.scene = &o.scene();
    v.body = BodyOf(c);
    // A ball around all of the volume's path: two volumes whose balls do not
    // meet cannot have met during the step.
    reach_[i] = {center - moved * 0.5f, shapes_[i].BoundingRadius() + glm::length(moved) * 0.5f + kSlack, c.Is2D()};
  }
}

bool PhysicsWorld::Meet(const Volume& a, const Volume& b, const VolumeShape& sa, const VolumeShape& sb,
                        bool swept) const {
  const Vec3 d = swept ? a.motion - b.motion : Vec3(0);
  if (a.scene != b.scene || !(a.trigger || b.trigger) || a.object == b.object) return false;
  if (a.body && a.body == b.body) return false;
  return PathMeets(sa, d, sb);
}

void PhysicsWorld::FindTouching() {
  touching_.clear();
  // Only a pair that was apart needs the paths: one that touched is parted
  // as soon as the two no longer overlap where they stand. The pairs come in
  // the order of contacts_, so one cursor finds the touching ones.
  std::size_t k = 0;
  for (std::size_t i = 0; i < volumes_.size(); ++i) {
    const Reach ri = reach_[i];
    if (ri.radius < 0) continue;
    for (std::size_t j = i + 1; j < volumes_.size(); ++j) {
      const Reach& rj = reach_[j];
      const Vec3 apart = ri.center - rj.center;
      const float r = ri.radius + rj.radius;
      if (rj.radius < 0 || ri.is2D != rj.is2D || glm::dot(apart, apart) > r * r) continue;
      const std::uint64_t si = volumes_[i].serial, sj = volumes_[j].serial;
      while (k < contacts_.size() && Before(contacts_[k].sa, contacts_[k].sb, si, sj)) ++k;
      const bool touched = k < contacts_.size() && contacts_[k].sa == si && contacts_[k].sb == sj;
      if (Meet(volumes_[i], volumes_[j], shapes_[i], shapes_[j], !touched)) {
        touching_.push_back({volumes_[i].collider, volumes_[j].collider, volumes_[i].serial, volumes_[j].serial});
      }
    }
  }
}

void PhysicsWorld::QueueChanges() {
  // Both lists are sorted by (sa, sb): walk them side by side, once for the
  // pairs that parted and once for the new ones.
  for (int pass = 0; pass < 2; ++pass) {
    const bool entering = pass == 1;
    const std::vector<Pair>& from = entering ? touching_ : contacts_;
    const std::vector<Pair>& against = entering ? contacts_ : touching_;
    std::size_t j = 0;
    for (const Pair& p : from) {
      while (j < against.size() && Before(against[j].sa, against[j].sb, p.sa, p.sb)) ++j;
      if (j < against.size() && against[j].sa == p.sa && against[j].sb == p.sb) continue;
      events_.push_back({p.a, p.b, entering});
      events_.push_back({p.b, p.a, entering});
    }
  }
  std::swap(contacts_, touching_);
}

void PhysicsWorld::Deliver(std::size_t from) {
  ++delivering_;
  // Handlers may queue more events (by destroying volumes): index, never hold.
  for (std::size_t i = from; i < events_.size(); ++i) {
    const Event e = events_[i];
    if (!e.self) continue;
    events_[i].self = nullptr;
    Send(e);
  }
  if (--delivering_ == 0) events_.clear();
}

void PhysicsWorld::Send(const Event& e) {
  GameObject& self = e.self->gameObject();
  if (self.IsDestroyed()) return;
  const Contact contact{&e.other->gameObject(), e.self->Is2D(), e.other, e.self};
  const std::size_t watch = watches_.size();
  watches_.push_back({e.self, false});
  watches_.push_back({e.other, false});
  if (Tell(self, contact, e.enter, watch)) {
    GameObject* body = BodyOf(*e.self);
    if (body && body != &self && !body->IsDestroyed()) Tell(*body, contact, e.enter, watch);
  }
  watches_.resize(watch);
}

bool PhysicsWorld::Tell(GameObject& receiver, const Contact& c, bool enter, std::size_t watch) {
  // The receiver's volume (or, for a body, its child volume) is watched: once
  // it is destroyed the receiver may be freed, so the loop stops there.
  for (std::size_t k = 0; k < receiver.Components().size(); ++k) {
    Component* component = receiver.Components()[k].get();
    if (!component->IsCreated()) continue;
    if (enter) {
      component->OnTriggerEnter(c);
    } else {
      component->OnTriggerExit(c);
    }
    if (watches_[watch].gone || watches_[watch + 1].gone) return false;
  }
  return true;
}

}  // namespace engine
