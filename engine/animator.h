#pragma once
// The animation controller component: a state machine defined in data
// (assets/animations/*.json, see docs/animation.md) driven by integer, bool
// and trigger parameters. Its clips key the local position, rotation, scale
// and active flag of named nodes below the animator's object, and its
// animation events call OnAnimationEvent on the object's components. It runs
// on game time, after the Ticks of a frame.
#include <map>
#include <string>

#include "engine/component.h"

namespace engine {

struct AnimatorController;  // the data asset, see animation.h

class Animator : public Component {
 public:
  // Editor fields.
  const AnimatorController* controller = nullptr;  // "controller": asset path
  float speed = 1.0f;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  // True while the layer (only layer 0, the base layer, exists) blends from
  // one state to another.
  bool IsInTransition(int layer = 0) const;
  const std::string& CurrentStateName() const;
  bool IsInState(const std::string& state) const { return CurrentStateName() == state; }

  // Advances the state machine; called by the animation system.
  void Advance(float dt);

  void OnCreate() override;
  void OnActivate() override;
  void OnDestroy() override;

  // Implementation state lives behind a pointer so this header stays small.
  struct State;

 private:
  State* state_ = nullptr;
};

}  // namespace engine
