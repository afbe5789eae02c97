#include "engine/animator.h"

#include "engine/engine_components.h"

namespace engine {

// Placeholder until the animation state machine lands: parameters only.
struct Animator::State {
  std::map<std::string, int> ints;
  std::map<std::string, bool> bools;
  std::string current;
};

void Animator::OnCreate() {
  if (!state_) state_ = new State();
}
void Animator::OnActivate() {}
void Animator::OnDestroy() {
  delete state_;
  state_ = nullptr;
}
void Animator::SetTrigger(const std::string& name) { state_->bools[name] = true; }
void Animator::ResetTrigger(const std::string& name) { state_->bools[name] = false; }
void Animator::SetBool(const std::string& name, bool value) { state_->bools[name] = value; }
bool Animator::GetBool(const std::string& name) const { return state_->bools.count(name) && state_->bools.at(name); }
void Animator::SetInteger(const std::string& name, int value) { state_->ints[name] = value; }
int Animator::GetInteger(const std::string& name) const { return state_->ints.count(name) ? state_->ints.at(name) : 0; }
bool Animator::IsInTransition(int) const { return false; }
const std::string& Animator::CurrentStateName() const { return state_->current; }
void Animator::Advance(float) {}

void RegisterAnimationComponents(ComponentRegistry& r) { r.Add<Animator>("Animator").Field("speed", &Animator::speed); }

}  // namespace engine
