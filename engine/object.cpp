/*
 * Keeps the object tree, in which parents own their children, and derives active flags and world
 * poses from the parent chain. A change of flag or parent takes two stages: RefreshActive updates
 * the subtree and lists the objects that flipped, then the scene applies those lists. Only the
 * local pose is stored, so moving a parent moves its descendants at once.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Runtime& GameObject::runtime() const { return scene_->runtime(); }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  scene_->Register(c);
  // While the scene is building, or when the object is inactive, the component is only registered
  // and no callback runs here.
  if (!scene_->Building() && activeInHierarchy_) {
    c->created_ = true;
    c->OnCreate();
    // OnCreate may have deactivated or destroyed the object, so both are checked again.
    if (activeInHierarchy_ && !destroyed_) {
      c->OnActivate();
      scene_->QueueFirstActivation(c);
    }
  }
  return c;
}

// Runs no callbacks, so the tree cannot change during the walk. A child switched off itself stays
// inactive under an activated parent and enters neither list.
void GameObject::RefreshActive(bool parentActive, std::vector<GameObject*>& activated,
                               std::vector<GameObject*>& deactivated) {
  const bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    (now ? activated : deactivated).push_back(this);
  }
  for (auto& child : children_) child->RefreshActive(now, activated, deactivated);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  Scene::BorrowedLists borrowed(*scene_);
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true, borrowed.lists.activated, borrowed.lists.deactivated);
  scene_->ApplyActivation(borrowed.lists.activated, borrowed.lists.deactivated);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  // Moving an object below itself would make a cycle of owners.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 scale = localScale_;

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase, which would otherwise destroy this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
  scene_->TreeChanged();

  if (keepWorldPose) {
    // These convert through the new parent, so they must follow the relinking. The local scale is
    // carried over unchanged.
    SetPosition(worldPos);
    SetRotation(worldRot);
    localScale_ = scale;
  }
  Scene::BorrowedLists borrowed(*scene_);
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true, borrowed.lists.activated, borrowed.lists.deactivated);
  scene_->ApplyActivation(borrowed.lists.activated, borrowed.lists.deactivated);
}

// "A/B" looks for A, then B below it. The first living child with a matching name is taken,
// without trying later namesakes; an empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (!child->destroyed_ && child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<GameObject*>(at);
}

bool GameObject::IsDescendantOf(const GameObject* other) const {
  for (const GameObject* p = parent_; p; p = p->parent_) {
    if (p == other) return true;
  }
  return false;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Mat4 GameObject::WorldMatrix() const {
  const Mat4 local = ComposeTRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->WorldMatrix() * local : local;
}

Vec3 GameObject::Position() const {
  if (!parent_) return localPosition_;
  return Vec3(parent_->WorldMatrix() * Vec4(localPosition_, 1.0f));
}

Quat GameObject::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void GameObject::SetPosition(const Vec3& world) {
  // Under an unrotated parent at x = 2 with scale 2, world x = 6 becomes local x = 2.
  localPosition_ = parent_ ? Vec3(glm::inverse(parent_->WorldMatrix()) * Vec4(world, 1.0f)) : world;
}

void GameObject::SetRotation(const Quat& world) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
}

}  // namespace engine
