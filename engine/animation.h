#pragma once
// Animation controllers defined in data (assets/animations/*.json, see
// docs/animation.md): the parsed controller asset and the system that
// advances every animator once per frame on game time. An animator's
// "controller" field is read in engine/animator.cpp, where it is registered.
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"

namespace engine {

class Animator;
class Runtime;

// --- The controller asset ---------------------------------------------------

enum class ParameterType { Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Int;
  int defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { IsTrue, IsFalse, Equals, NotEquals, Greater, Less, TriggerSet };

struct AnimatorCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  ConditionMode mode = ConditionMode::TriggerSet;
  int threshold = 0;
};

struct AnimatorTransition {
  int target = 0;  // index into AnimatorController::states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;  // normalised time of the source state
  float duration = 0;  // seconds
  bool canTransitionToSelf = false;  // any-state transitions only
};

enum class AnimatedProperty { Position, Rotation, Scale, Active };

// One animated property of one node; shared by every clip of a controller so
// that two states' poses can be blended slot by slot.
struct AnimationBinding {
  int node = 0;  // index into AnimatorController::nodes
  AnimatedProperty property = AnimatedProperty::Position;
};

struct AnimationKey {
  float time = 0;
  Vec3 value{0, 0, 0};  // Euler degrees for rotations; x != 0 for the active flag
};

struct AnimationChannel {
  int binding = 0;  // index into AnimatorController::bindings
  std::vector<AnimationKey> keys;  // times strictly increasing, at least one
};

struct AnimationEvent {
  float time = 0;
  std::string name;
};

struct AnimationClip {
  std::string name;
  std::vector<AnimationChannel> channels;
  std::vector<AnimationEvent> events;  // in time order
  float length = 0;  // the latest key or event time
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into AnimatorController::clips; -1: holds the rest pose
  float speed = 1;
  bool loop = false;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
  std::string file;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;  // checked before the current state's own
  std::vector<std::string> nodes;            // node paths below the animator's object; "" = itself
  std::vector<AnimationBinding> bindings;
  int defaultState = 0;

  // Throws DataError naming the file and the place, e.g.
  // "animations/fish.json: state 'Idle': transition 2: unknown parameter 'Flyy'".
  static AnimatorController FromJson(const nlohmann::json& doc, const std::string& file);

  int FindParameter(std::string_view name) const;  // -1 when there is none
  int FindState(std::string_view name) const;      // -1 when there is none
};

// The value of a channel at clip time `t`: linear between keys (rotations per
// Euler component, so a key pair 0 → 360 makes a full turn), held before the
// first and after the last key; the active flag steps at each key.
Vec3 SampleChannel(const AnimationChannel& channel, AnimatedProperty property, float t);

// Weight `w` of the way from one state's pose value to another's during a
// transition: rotations take the short way round per Euler component, the
// active flag switches halfway.
Vec3 BlendPose(AnimatedProperty property, const Vec3& from, const Vec3& to, float w);

// "an int", "a bool", "a trigger", for messages.
const char* ParameterTypeName(ParameterType type);

// --- The system ---------------------------------------------------------------

class AnimationSystem {
 public:
  explicit AnimationSystem(Runtime& runtime);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // Advances every animator that is active and enabled by `dt` seconds of
  // game time, in the order the animators were created. A step of 0 (the
  // game paused) changes nothing at all.
  void Step(float dt);

  // Animators join at creation and leave at destruction.
  void Add(Animator* animator);
  void Remove(Animator* animator);
  std::size_t AnimatorCount() const;

  // True the first time only for a controller and parameter name, so that a
  // misspelt name in game code is logged once, not every frame.
  bool FirstReport(const AnimatorController* controller, const std::string& name);

  // An animator calls out (animation events, activating nodes) while it
  // advances; the code it calls may destroy it. A Watch on the stack tells
  // the animator afterwards whether it still exists.
  class Watch {
   public:
    Watch(AnimationSystem& system, const Animator* animator);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    bool Gone() const { return gone_; }

   private:
    friend class AnimationSystem;
    AnimationSystem* system_;
    const Animator* animator_;
    Watch* outer_;
    bool gone_ = false;
  };

 private:
  std::vector<Animator*> animators_;  // nullptr: removed while stepping
  bool stepping_ = false;
  bool removedWhileStepping_ = false;
  Watch* watches_ = nullptr;
  std::set<std::pair<const AnimatorController*, std::string>> reported_;
};

}  // namespace engine
