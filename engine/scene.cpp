/*
 * Keeps a tree of objects beside a flat list of their components, and runs lifecycle calls, timed
 * coroutines and destruction over both. A change of activation goes through ApplyActivation, which
 * creates and activates components and queues them for RunFirstActivations; Tick and LateTick
 * reach only components started there. Component code may add or destroy things while a list is
 * being walked, so the driving loops go by index, removed entries become null gaps, and EndFrame
 * closes the gaps in the component list.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/loader.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

Scene::~Scene() {
  // Destroy in reverse so that later objects, which may point at earlier
  // ones, go first; every created component still gets its OnDestroy.
  while (!roots_.empty()) DestroyImmediate(roots_.back().get());
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  raw->parent_ = parent;
  // A root counts as active, while an object made under an inactive parent starts inactive.
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  TreeChanged();
  return raw;
}

GameObject* Scene::Instantiate(const Template& source, GameObject* parent) {
  return BuildCopy(source, *this, parent);
}

Scene::ActivationLists& Scene::TakeActivationLists() {
  // Depth 0 uses the first pair, and a change made by a handler meanwhile uses the second. Each
  // pair is allocated separately, so growing the vector does not move lists that an outer change
  // still refers to.
  if (activationDepth_ >= activationLists_.size()) activationLists_.push_back(std::make_unique<ActivationLists>());
  ActivationLists& lists = *activationLists_[activationDepth_++];
  lists.activated.clear();
  lists.deactivated.clear();
  return lists;
}

// The destructor only lowers the depth, so borrows must end in the reverse order of their start,
// as scoped locals do.
Scene::BorrowedLists::BorrowedLists(Scene& scene) : lists(scene.TakeActivationLists()), scene_(scene) {}

void Scene::Register(Component* c) {
  // The index is remembered so that Unregister can find the entry without a search.
  c->slot_ = components_.size();
  components_.push_back(c);
  c->drawKind_ = DrawKindOf(*c);
  if (Listed(c->drawKind_)) TreeChanged();
}

void Scene::Unregister(Component* c) {
  if (c->slot_ < components_.size() && components_[c->slot_] == c) {
    // Erasing would shift later components under a running loop and make their slot_ values wrong.
    components_[c->slot_] = nullptr;
    ++removedComponents_;
  }
  if (c->startQueued_) {
    // Left as a gap, which the queue skips: no search, no shifting.
    if (c->startSlot_ < pendingStarts_.size() && pendingStarts_[c->startSlot_] == c) pendingStarts_[c->startSlot_] = nullptr;
    c->startQueued_ = false;
  }
  if (Listed(c->drawKind_)) TreeChanged();
}

void Scene::QueueFirstActivation(Component* c) {
  // Queued at most once at a time and never after starting, so OnFirstActivate runs once in a
  // component's life, however often its object is switched on.
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  c->startSlot_ = pendingStarts_.size();
  pendingStarts_.push_back(c);
}

void Scene::EndBuild(const std::vector<GameObject*>& builtRoots) {
  // Builds may nest; only the end that brings the count to 0 activates anything.
  if (--building_ > 0) return;
  std::vector<GameObject*> active;
  for (GameObject* root : builtRoots) {
    std::vector<GameObject*> stack{root};
    // Depth first in scene order.
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Everything below an inactive object is inactive too, so the whole branch is skipped.
      if (!o->activeInHierarchy_) continue;
      active.push_back(o);
      // Pushed last child first, so that the first child is popped next and its whole branch comes
      // before its siblings.
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
  ApplyActivation(active, {});
}

void Scene::ApplyActivation(const std::vector<GameObject*>& activated, const std::vector<GameObject*>& deactivated) {
  // Nothing is lost by returning during a build: EndBuild collects the active objects from the
  // finished tree.
  if (building_ > 0) return;
  for (GameObject* o : deactivated) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->created_) continue;
      // Routines end with deactivation and do not continue when the object is switched on again.
      StopRoutinesOf(c);
      c->OnDeactivate();
    }
  }
  // Every newly active component is created before any is activated.
  for (GameObject* o : activated) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // An earlier OnCreate may have switched this object off; its components then stay uncreated
      // until a later activation.
      if (c->created_ || !o->activeInHierarchy_) continue;
      // Set before the call, so that an activation change made inside OnCreate cannot create the
      // component twice.
      c->created_ = true;
      c->OnCreate();
    }
  }
  for (GameObject* o : activated) {
    // Checked again because handlers that ran since the lists were made may have deactivated or
    // destroyed the object.
    if (!o->activeInHierarchy_ || o->destroyed_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->created_) continue;
      c->OnActivate();
      if (c->enabled_) QueueFirstActivation(c);
    }
  }
}

void Scene::RunFirstActivations() {
  // Components activated by a first activation start in the same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c) continue;
    // Cleared before the test below, so that a component passed over as disabled or inactive can
    // be queued again later.
    c->startQueued_ = false;
    pendingStarts_[i] = nullptr;
    if (c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
    c->started_ = true;
    c->OnFirstActivate();
  }
  pendingStarts_.clear();
}

namespace {
// Asks for created, not started, so a component activated during a physics step can get
// PhysicsTick before its OnFirstActivate. The size is read each round, so components added
// meanwhile are reached too.
template <class Fn>
void ForEachTicking(std::vector<Component*>& list, Fn&& fn) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c && c->Enabled() && c->IsCreated() && c->gameObject().ActiveInHierarchy()) fn(*c);
  }
}
}  // namespace

void Scene::RunPhysicsTicks() {
  ForEachTicking(components_, [](Component& c) { c.PhysicsTick(); });
}

void Scene::RunTicks() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // A component activated after this frame's first activations is not started yet, so its first
    // Tick comes in the next frame.
    if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->Tick();
  }
}

void Scene::RunLateTicks() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->LateTick();
  }
}

// --- Timed routines -----------------------------------------------------------

RoutineId Scene::StartRoutine(Component* owner, Routine routine) {
  // From here the scene owns the coroutine and has to destroy it on every way out.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (!owner->object_->activeInHierarchy_ || owner->object_->destroyed_) {
    runtime_->log().Error("Routine not started: " + owner->object_->Path() + " is inactive");
    h.destroy();
    return 0;
  }
  // Ids start at 1, which leaves 0 to mean that no routine is running.
  const RoutineId id = ++lastRoutineId_;
  routines_.push_back({id, h, owner, WaitKind::None, 0, false});
  // The first step runs at once, inside this call. A routine that ends without waiting is
  // therefore already over, and the caller gets 0.
  const bool finished = Resume(routines_.size() - 1);
  if (finished) {
    // The slot may have moved while the first step ran.
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](const RoutineSlot& s) { return s.id == id; });
    if (it != routines_.end()) routines_.erase(it);
    return 0;
  }
  return id;
}

bool Scene::Resume(std::size_t index) {
  // Copied out because the coroutine may start others, and the vector may then reallocate.
  const RoutineId id = routines_[index].id;
  Routine::Handle h = routines_[index].handle;
  // A stack, since a routine's step can start another routine that runs its own first step inside
  // it.
  running_.push_back(id);
  h.resume();
  running_.pop_back();
  // The first step may have started other routines: find the slot again.
  auto it = std::find_if(routines_.begin(), routines_.end(), [&](const RoutineSlot& s) { return s.id == id; });
  RoutineSlot& slot = *it;
  if (std::exception_ptr error = h.promise().error) {
    // A routine that fails (a data error met in a level setup) ends the run
    // like a failure anywhere else in the frame: the front end reports it.
    h.destroy();
    // The emptied handle and the mark make later passes skip this slot. The exception survives the
    // destroyed coroutine because `error` holds its own reference.
    slot.handle = {};
    slot.cancelled = true;
    std::rethrow_exception(error);
  }
  // The mark is set here when the routine stopped itself, or was stopped by code it called, during
  // this step.
  if (slot.cancelled || h.done()) {
    h.destroy();
    slot.handle = {};
    slot.cancelled = true;
    return true;
  }
  Arm(slot);
  return false;
}

void Scene::Arm(RoutineSlot& slot) {
  const WaitRequest w = slot.handle.promise().wait;
  const Clock& clock = runtime_->clock();
  slot.kind = w.kind;
  switch (w.kind) {
    case WaitKind::GameSeconds: slot.due = clock.NowPrecise() + w.amount; break;
    case WaitKind::UnscaledSeconds: slot.due = clock.UnscaledNowPrecise() + w.amount; break;
    case WaitKind::Frames:
    // Waits below one frame count as one: at frame 100 a wait of 0 is due at 101 and a wait of 3
    // at 103. So a routine started in a Tick is not resumed again by RunRoutines in that same
    // frame.
    case WaitKind::None: slot.due = static_cast<double>(clock.FrameCount()) + (w.amount < 1 ? 1 : w.amount); break;
  }
}

void Scene::RunRoutines() {
  const Clock& clock = runtime_->clock();
  // Waits are given in float seconds; absorb their rounding.
  constexpr double kEpsilon = 1e-6;
  // Routines started by the ones resumed below are appended past this count and are first examined
  // in the next frame.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    RoutineSlot& s = routines_[i];
    if (s.cancelled || !s.handle) continue;
    bool due = false;
    switch (s.kind) {
      // A wait of 0.1f is really about 0.1000000015 s, so after six frames of 1/60 s the clock
      // reads just short of it; without the tolerance the routine would wait a seventh frame.
      case WaitKind::GameSeconds: due = clock.NowPrecise() + kEpsilon >= s.due; break;
      case WaitKind::UnscaledSeconds: due = clock.UnscaledNowPrecise() + kEpsilon >= s.due; break;
      default: due = static_cast<double>(clock.FrameCount()) >= s.due; break;
    }
    if (due) Resume(i);
  }
  // Stopped slots are swept only after the loop, which keeps the indexes steady while routines
  // run.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return s.cancelled; }),
                  routines_.end());
}

void Scene::StopRoutine(RoutineId id) {
  for (auto& s : routines_) {
    if (s.id != id || s.cancelled) continue;
    s.cancelled = true;
    // Destroying a coroutine that is not suspended is undefined behaviour, so one in the middle of
    // a step is only marked and Resume frees it.
    const bool isRunning = std::find(running_.begin(), running_.end(), id) != running_.end();
    // A routine that stops itself is freed once its step has returned.
    if (!isRunning && s.handle) {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void Scene::StopRoutinesOf(Component* owner) {
  for (auto& s : routines_) {
    if (s.owner == owner && !s.cancelled) StopRoutine(s.id);
  }
}

std::size_t Scene::RoutineCount() const {
  std::size_t n = 0;
  // Stopped routines keep their slots until the next sweep, so they are left out of the count.
  for (const auto& s : routines_) n += !s.cancelled;
  return n;
}

std::size_t Scene::ComponentCount() const { return components_.size() - removedComponents_; }

// --- Destruction ---------------------------------------------------------------

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyed_ || object->destroyQueued_) return;
  // The object stays alive and keeps getting its calls until EndFrame; the flag makes repeated
  // requests harmless.
  object->destroyQueued_ = true;
  object->destroySlot_ = pendingDestroys_.size();
  pendingDestroys_.push_back(object);
}

void Scene::DestroyImmediate(GameObject* object) {
  // Each pass below covers the whole subtree before the next begins, so OnDeactivate and OnDestroy
  // handlers can still reach the other objects in it. Memory goes only at the end, in Free.
  if (!object || object->destroyed_) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  // Marked before any handler runs, so that a handler destroying one of these objects again
  // returns at once, and no new routine can start on them.
  for (GameObject* o : subtree) o->destroyed_ = true;
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      StopRoutinesOf(c.get());
      // Components on inactive objects had this call when they were switched off, so they do not
      // get it twice.
      if (c->created_ && o->activeInHierarchy_) c->OnDeactivate();
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      // A component whose object was never active was never created, and gets no OnDestroy either.
      if (c->created_) c->OnDestroy();
      Unregister(c.get());
    }
  }
  for (GameObject* o : subtree) {
    objectDestroyed.Raise(o);
    // A child may have been queued by itself before its parent was destroyed; its entry is
    // emptied, or EndFrame would follow a freed pointer.
    if (o->destroyQueued_ && o->destroySlot_ < pendingDestroys_.size() && pendingDestroys_[o->destroySlot_] == o)
      pendingDestroys_[o->destroySlot_] = nullptr;
  }
  Free(object);
}

void Scene::Free(GameObject* object) {
  auto& from = object->parent_ ? object->parent_->children_ : roots_;
  // Searched from the back: the scene tears down from its last root, and
  // level copies are usually their parent's newest children.
  auto it = std::find_if(from.rbegin(), from.rend(), [&](const auto& p) { return p.get() == object; });
  // A reverse iterator's base() lies one element further on, so it is advanced first: for the last
  // of three objects this yields index 2, not the end. Erasing the owning pointer frees the
  // object.
  if (it != from.rend()) from.erase(std::next(it).base());
  TreeChanged();
}

void Scene::EndFrame() {
  // In the order they were asked for; destroying one may queue more, and
  // destroying one may take others queued inside it (they are gaps then).
  for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
    GameObject* o = pendingDestroys_[i];
    if (!o) continue;
    pendingDestroys_[i] = nullptr;
    o->destroyQueued_ = false;
    DestroyImmediate(o);
  }
  pendingDestroys_.clear();
  // Gaps are closed here, after the frame's phases, keeping the driving order. With slots 0, 2 and
  // 4 in use, 2 moves to 1 and 4 to 2, the size becomes 3, and each slot_ is rewritten to match.
  if (removedComponents_ > 0) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < components_.size(); ++r) {
      if (!components_[r]) continue;
      components_[w] = components_[r];
      components_[w]->slot_ = w;
      ++w;
    }
    components_.resize(w);
    removedComponents_ = 0;
  }
}

// --- Lookup ----------------------------------------------------------------------

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // The children are read after this call, so `visit` may add some and they will be visited, but
    // it must not free the object it is given.
    visit(*o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
}

const Drawables& Scene::DrawablesInOrder() {
  // The reference is to the scene's own list, which the next rebuild overwrites in place.
  if (!drawablesStale_) return drawables_;
  drawables_.Clear();
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components_) {
      if (Listed(c->drawKind_)) drawables_.Add(*c, c->drawKind_);
    }
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  drawablesStale_ = false;
  return drawables_;
}

GameObject* Scene::FindObject(std::string_view name) const {
  GameObject* found = nullptr;
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty() && !found) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skips the object's children as well, so an active object's inactive ancestor hides it from
    // this search.
    if (!o->activeInHierarchy_ || o->destroyed_) continue;
    if (o->name_ == name) found = o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return found;
}

GameObject* Scene::FindPath(std::string_view path) const {
  const auto slash = path.find('/');
  // For "Pause Panel/Menu Buttons/Restart" the slash is at 11, giving "Pause Panel" here and "Menu
  // Buttons/Restart" below. Without a slash the whole path is the root's name.
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->destroyed_ || root->name_ != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    // Roots may share a name, so when the rest of the path is not found under one, the next is
    // tried.
    if (GameObject* o = root->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

}  // namespace engine
