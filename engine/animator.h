#pragma once
// The animation controller component: a state machine defined in data
// (assets/animations/*.json, see docs/animation.md) driven by integer, bool
// and trigger parameters. Its clips key the local position, rotation, scale
// and active flag of named nodes below the animator's object, and its
// animation events call OnAnimationEvent on the object's components. It runs
// on game time, after the Ticks and routines of a frame.
//
// An animator whose object is deactivated and activated again starts afresh:
// default state, parameters at their defaults, no transition. Level objects
// rely on it. Disabling the component only freezes it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

struct AnimatorController;  // the data asset, see animation.h

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // Editor fields.
  const AnimatorController* controller = nullptr;  // "controller": asset path
  float speed = 1.0f;                              // playback rate of states and transitions

  // Parameters. A name the controller lacks, or of another kind, is ignored
  // and logged once. A trigger stays set until a transition that tests it
  // fires, or until it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // also: whether a trigger is set
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // True while the layer (only layer 0, the base layer, exists) blends from
  // one state to another.
  bool IsInTransition(int layer = 0) const;
  // The state being played; during a transition, the state it leads to.
  const std::string& CurrentStateName() const;
  bool IsInState(const std::string& state) const { return CurrentStateName() == state; }
  // Time in the current state in units of its clip length (1 = one pass).
  float NormalizedTime() const;

  // Advances the state machine; called by the animation system.
  void Advance(float dt);

  // The triggers set most recently, oldest first (at most kTriggersKept),
  // whether or not a transition has used them since.
  static constexpr std::size_t kTriggersKept = 4;
  std::vector<std::string> LastTriggers() const;

  // "state" (the state being played) and "lastTriggers".
  void DumpState(nlohmann::json& out) const override;

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

  // Implementation state lives behind a pointer so this header stays small.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace engine
