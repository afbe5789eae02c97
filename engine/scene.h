#pragma once
// A scene: the tree of scene objects, the order in which their components
// are driven, their timed routines, and destruction.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/material.h"
#include "engine/object.h"

namespace engine {

class Template;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Runtime& runtime() const { return *runtime_; }
  const std::string& Name() const { return name_; }
  // The scene's file below the asset folder, for messages ("" when built by hand).
  const std::string& File() const { return file_; }
  void SetFile(std::string file) { file_ = std::move(file); }

  // --- Objects -------------------------------------------------------------
  // A new empty object under `parent` (nullptr: the scene root).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A fresh copy of a template, at the template's pose, under `parent`.
  // References inside the template point into the copy.
  GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

  // Destroys the object and its children at the end of the frame.
  void Destroy(GameObject* object);
  // Destroys the object and its children now.
  void DestroyImmediate(GameObject* object);

  // --- Lookup --------------------------------------------------------------
  // First object with this name that is active in the hierarchy.
  GameObject* FindObject(std::string_view name) const;
  // Object by path from the scene root, "Pause Panel/Menu Buttons/Restart";
  // inactive objects are found too.
  GameObject* FindPath(std::string_view path) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& root : roots_) root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // Calls `visit` for every object, depth first in scene order.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;
  // What the draw list is gathered from, in scene order; inactive and
  // disabled ones included (the caller checks).
  const Drawables& DrawablesInOrder();

  // --- Scene settings --------------------------------------------------------
  const Material& Sky() const { return sky_; }
  void SetSky(const Material& sky) { sky_ = sky; }

  // Raised just before an object is freed, so that engine systems holding a
  // pointer to it (camera targets, pressed buttons) can let go.
  Event<GameObject*> objectDestroyed;

  // --- Frame phases, called by the runtime ------------------------------------
  void RunFirstActivations();
  void RunPhysicsTicks();
  void RunTicks();
  void RunRoutines();
  void RunLateTicks();
  void EndFrame();

  // While building objects from data no lifecycle step runs; when it ends
  // the built objects are created and activated together.
  void BeginBuild() { ++building_; }
  void EndBuild(const std::vector<GameObject*>& builtRoots);
  bool Building() const { return building_ > 0; }

  std::size_t ComponentCount() const;
  std::size_t RoutineCount() const;

 private:
  friend class GameObject;
  friend class Component;

  struct RoutineSlot {
    RoutineId id;
    Routine::Handle handle;
    Component* owner;
    WaitKind kind;
    double due;
    bool cancelled;
  };

  // The lists one change of activation fills; a change made meanwhile by a
  // handler borrows the next pair. Kept for reuse, so that switching objects
  // on and off during play does not allocate.
  struct ActivationLists {
    std::vector<GameObject*> activated, deactivated;
  };
  class BorrowedLists {
   public:
    explicit BorrowedLists(Scene& scene);
    ~BorrowedLists() { --scene_.activationDepth_; }
    BorrowedLists(const BorrowedLists&) = delete;
    BorrowedLists& operator=(const BorrowedLists&) = delete;
    ActivationLists& lists;

   private:
    Scene& scene_;
  };

  ActivationLists& TakeActivationLists();
  void Register(Component* c);
  void Unregister(Component* c);
  void ApplyActivation(const std::vector<GameObject*>& activated, const std::vector<GameObject*>& deactivated);
  void QueueFirstActivation(Component* c);
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(Component* owner);
  // Resumes slot `index`; true when the routine is finished or stopped.
  bool Resume(std::size_t index);
  void Arm(RoutineSlot& slot);
  void Free(GameObject* object);

  // The tree or the components changed: the drawables are rebuilt when next asked for.
  void TreeChanged() { drawablesStale_ = true; }

  Runtime* runtime_;
  std::string name_;
  std::string file_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // driving order; nullptr for removed
  std::size_t removedComponents_ = 0;
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> pendingDestroys_;
  std::vector<RoutineSlot> routines_;
  std::vector<RoutineId> running_;
  RoutineId lastRoutineId_ = 0;
  int building_ = 0;
  Material sky_;
  Drawables drawables_;
  bool drawablesStale_ = true;
  std::vector<std::unique_ptr<ActivationLists>> activationLists_;
  std::size_t activationDepth_ = 0;
};

}  // namespace engine
