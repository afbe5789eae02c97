/*
 * Passes a component's calls on to its object, the object's scene or the runtime, reached through
 * object_. That pointer starts out null, so calls that follow it must wait until the component
 * belongs to an object.
 */
#include "engine/component.h"

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

Runtime& Component::runtime() const { return object_->runtime(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A component that was created but never started still owes its first activation, so enabling it
  // queues that. Before creation created_ ends the test early, and object_ is not touched.
  if (enabled && created_ && !started_ && object_->ActiveInHierarchy()) object_->scene().QueueFirstActivation(this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) { return object_->scene().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { object_->scene().StopRoutine(id); }
void Component::StopAllRoutines() { object_->scene().StopRoutinesOf(this); }

const Clock& Component::time() const { return runtime().clock(); }
float Component::Now() const { return runtime().clock().Now(); }
float Component::DeltaTime() const { return runtime().clock().DeltaTime(); }
const TouchInput& Component::input() const { return runtime().input(); }
Random& Component::random() const { return runtime().random(); }
Log& Component::log() const { return runtime().log(); }
PreferenceStore& Component::prefs() const { return runtime().prefs(); }

}  // namespace engine
