#pragma once
// The base of every game and engine component.
//
// Lifecycle, as the scene drives it (order within a phase is the order in
// which components were added: scene-file order, then copies in the order
// they were made):
//   OnCreate        once, when the object is first active in the hierarchy.
//                   For a loaded scene or a new template copy every component
//                   is created before any of them is first-activated.
//   OnActivate      each time the object becomes active in the hierarchy
//                   (right after OnCreate the first time).
//   OnFirstActivate once, at the start of the next frame, before the first
//                   Tick; only while the component is enabled.
//   PhysicsTick     on each fixed step of 0.02 s of game time.
//   Tick            each frame; then timed routines resume; then animation.
//   LateTick        each frame after every Tick.
//   OnTriggerEnter / OnTriggerExit  contacts of the object's trigger volumes.
//   OnAnimationEvent an animation event of the object's animation controller.
//   OnDeactivate    when the object leaves the hierarchy's active part; its
//                   timed routines end.
//   OnDestroy       when the object is destroyed (only if it was created).
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/drawables.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Runtime;
class Clock;
class TouchInput;
class Random;
class Log;
class PreferenceStore;
struct Contact;
// What a component lists for the registry in its static Bind (engine/registry.h).
template <class T>
class TypeBuilder;

using RoutineId = std::uint64_t;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *object_; }
  Runtime& runtime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsCreated() const { return created_; }
  // What the draw list makes of it, found once, when it was added.
  DrawKind GetDrawKind() const { return drawKind_; }

  // Starts a timed routine owned by this component; its first step runs now.
  // Returns 0 when the routine ended within that step or could not start.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Shortcuts to the runtime's services.
  const Clock& time() const;
  float Now() const;        // elapsed game time
  float DeltaTime() const;  // scaled duration of the last frame
  const TouchInput& input() const;
  Random& random() const;
  Log& log() const;
  PreferenceStore& prefs() const;

  // Called by the scene; game code does not call these.
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnFirstActivate() {}
  virtual void PhysicsTick() {}
  virtual void Tick() {}
  virtual void LateTick() {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}
  virtual void OnAnimationEvent(const std::string&) {}
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}

  // What a test from outside the program needs to see of this component:
  // its keys are added to its object's entry of the state dump (--dump-state),
  // keyed by object path. Most components add nothing. Keys must not depend
  // on anything but the game's state, so a replay dumps the same bytes.
  virtual void DumpState(nlohmann::json&) const {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  std::size_t slot_ = 0;  // index in the scene's component list
  std::size_t startSlot_ = 0;  // index in the scene's queue of first activations, while queued
  DrawKind drawKind_ = DrawKind::None;  // found once, when added
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace engine
