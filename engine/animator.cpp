#include "engine/animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/build_context.h"
#include "engine/data_error.h"
#include "engine/engine_components.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

namespace {
// Frame durations summed in floating point rarely land exactly on a
// transition's duration or an exit time; this much short still counts.
constexpr double kTimeSlack = 1e-6;
}  // namespace

struct Animator::State {
  struct Playing {
    int state = 0;
    double time = 0;    // seconds into the state, already scaled by its speed; not wrapped
    bool fresh = true;  // not advanced yet: events at time 0 are still due
  };
  struct Node {
    GameObject* object = nullptr;
    bool reported = false;  // missing, and said so in the log
  };

  bool live = false;                               // between OnCreate and OnDestroy
  const AnimatorController* controller = nullptr;  // what the buffers below were made for
  std::vector<int> params;
  std::vector<Node> nodes;  // per controller node path
  // Per binding: the node's own value when it was found (what a state that
  // does not key the property shows), the pose written last, the pose frozen
  // when a transition was interrupted, and scratch for sampling.
  std::vector<Vec3> rest, pose, frozen, from, to;
  Playing current;
  Playing source;  // during a transition, unless the source pose is frozen
  bool inTransition = false;
  bool sourceFrozen = false;
  double elapsed = 0;
  double duration = 0;
  unsigned generation = 0;  // changes when the animator restarts or stops
  Subscription destroyedSub = 0;
  std::vector<const std::string*> events;  // due in the current step
  // Parameter indices of the triggers set last, a ring (no allocation in play).
  std::array<int, kTriggersKept> lastTriggers{};
  std::size_t triggersSet = 0;

  bool Built(const AnimatorController* c) const { return c && controller == c; }
};

namespace {

using State = Animator::State;

const AnimationClip* ClipOf(const AnimatorController& c, const State::Playing& p) {
  const int clip = c.states[static_cast<std::size_t>(p.state)].clip;
  return clip < 0 ? nullptr : &c.clips[static_cast<std::size_t>(clip)];
}

float ClipTime(const AnimatorController& c, const State::Playing& p) {
  const AnimationClip* clip = ClipOf(c, p);
  if (!clip || clip->length <= 0) return 0;
  if (c.states[static_cast<std::size_t>(p.state)].loop) return static_cast<float>(std::fmod(p.time, double(clip->length)));
  return static_cast<float>(std::min(p.time, double(clip->length)));
}

double Normalized(const AnimatorController& c, const State::Playing& p) {
  const AnimationClip* clip = ClipOf(c, p);
  // A state without length has done its pass once it has played at all.
  if (!clip || clip->length <= 0) return p.time > 0 ? 1.0 : 0.0;
  return p.time / clip->length;
}

// Events whose time the step from t0 to t1 reaches; a looping clip delivers
// each event once per pass, however many passes one step covers.
void CollectEvents(const AnimationClip& clip, bool loop, double t0, double t1, bool fresh,
                   std::vector<const std::string*>& out) {
  if (clip.events.empty()) return;
  auto due = [&](double at) { return (fresh ? at >= t0 : at > t0) && at <= t1; };
  const double length = clip.length;
  if (!loop || length <= 0) {
    for (const auto& e : clip.events) {
      if (due(e.time)) out.push_back(&e.name);
    }
    return;
  }
  for (double pass = std::max(0.0, std::floor(t0 / length) - 1);; ++pass) {
    const double base = pass * length;
    if (base > t1) break;
    for (const auto& e : clip.events) {
      const double at = base + e.time;
      if (at > t1) break;
      if (due(at)) out.push_back(&e.name);
    }
  }
}

void AdvancePlaying(const AnimatorController& c, State::Playing& p, double step, std::vector<const std::string*>& events) {
  const AnimatorState& state = c.states[static_cast<std::size_t>(p.state)];
  const double t1 = p.time + step * state.speed;
  if (const AnimationClip* clip = ClipOf(c, p)) CollectEvents(*clip, state.loop, p.time, t1, p.fresh, events);
  p.time = t1;
  p.fresh = false;
}

Vec3 ValueOf(const GameObject& o, AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position: return o.LocalPosition();
    case AnimatedProperty::Rotation: return o.LocalEulerAngles();
    case AnimatedProperty::Scale: return o.LocalScale();
    case AnimatedProperty::Active: return Vec3(o.ActiveSelf() ? 1.0f : 0.0f, 0, 0);
  }
  return Vec3(0);
}

// Finds the nodes not found yet; their current values become their rest pose.
void ResolveNodes(const AnimatorController& c, State& s, GameObject& self, Log& log) {
  for (std::size_t n = 0; n < c.nodes.size(); ++n) {
    State::Node& node = s.nodes[n];
    if (node.object) continue;
    node.object = c.nodes[n].empty() ? &self : self.Find(c.nodes[n]);
    if (!node.object) {
      if (!node.reported) {
        log.Write("Animator '" + self.Path() + "': no node '" + c.nodes[n] + "' below it for " + c.file +
                  "; its animation is skipped");
        node.reported = true;
      }
      continue;
    }
    node.reported = false;
    for (std::size_t b = 0; b < c.bindings.size(); ++b) {
      if (c.bindings[b].node == static_cast<int>(n)) s.rest[b] = ValueOf(*node.object, c.bindings[b].property);
    }
  }
}

void Restart(const AnimatorController& c, State& s) {
  for (std::size_t i = 0; i < c.parameters.size(); ++i) s.params[i] = c.parameters[i].defaultValue;
  s.current = State::Playing{c.defaultState, 0, true};
  s.source = s.current;
  s.inTransition = false;
  s.sourceFrozen = false;
  s.elapsed = 0;
  s.duration = 0;
  ++s.generation;
}

// Makes the buffers fit the animator's controller; code may set `controller`
// after the component was created.
void Sync(Animator& a, State& s) {
  if (!s.live || s.controller == a.controller) return;
  s.controller = a.controller;
  if (!a.controller) return;
  const AnimatorController& c = *a.controller;
  s.params.assign(c.parameters.size(), 0);
  s.triggersSet = 0;  // the indices were of the old controller's parameters
  s.nodes.assign(c.nodes.size(), State::Node{});
  for (auto* buffer : {&s.rest, &s.pose, &s.frozen, &s.from, &s.to}) buffer->assign(c.bindings.size(), Vec3(0));
  s.events.reserve(8);
  ResolveNodes(c, s, a.gameObject(), a.runtime().log());
  Restart(c, s);
}

void SamplePose(const AnimatorController& c, const State::Playing& p, const State& s, std::vector<Vec3>& out) {
  std::copy(s.rest.begin(), s.rest.end(), out.begin());
  const AnimationClip* clip = ClipOf(c, p);
  if (!clip) return;
  const float t = ClipTime(c, p);
  for (const auto& channel : clip->channels) {
    const auto b = static_cast<std::size_t>(channel.binding);
    out[b] = SampleChannel(channel, c.bindings[b].property, t);
  }
}

// The pose shown now; `out` may be the frozen source itself.
void ComputePose(const AnimatorController& c, State& s, std::vector<Vec3>& out) {
  if (!s.inTransition) {
    SamplePose(c, s.current, s, out);
    return;
  }
  if (!s.sourceFrozen) SamplePose(c, s.source, s, s.from);
  const std::vector<Vec3>& from = s.sourceFrozen ? s.frozen : s.from;
  SamplePose(c, s.current, s, s.to);
  const float w = s.duration > 0 ? static_cast<float>(std::clamp(s.elapsed / s.duration, 0.0, 1.0)) : 1.0f;
  for (std::size_t b = 0; b < out.size(); ++b) out[b] = BlendPose(c.bindings[b].property, from[b], s.to[b], w);
}

bool Holds(const AnimatorController& c, const State& s, const AnimatorTransition& t) {
  if (t.hasExitTime && Normalized(c, s.current) + kTimeSlack < t.exitTime) return false;
  for (const auto& cond : t.conditions) {
    const int v = s.params[static_cast<std::size_t>(cond.parameter)];
    bool ok = false;
    switch (cond.mode) {
      case ConditionMode::IsTrue: ok = v != 0; break;
      case ConditionMode::IsFalse: ok = v == 0; break;
      case ConditionMode::Equals: ok = v == cond.threshold; break;
      case ConditionMode::NotEquals: ok = v != cond.threshold; break;
      case ConditionMode::Greater: ok = v > cond.threshold; break;
      case ConditionMode::Less: ok = v < cond.threshold; break;
      case ConditionMode::TriggerSet: ok = v != 0; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Fire(const AnimatorController& c, State& s, const AnimatorTransition& t) {
  for (const auto& cond : t.conditions) {
    if (cond.mode == ConditionMode::TriggerSet) s.params[static_cast<std::size_t>(cond.parameter)] = 0;
  }
  if (t.duration <= 0) {
    s.inTransition = false;
    s.sourceFrozen = false;
  } else {
    if (s.inTransition) {
      // Interrupted mid-blend: blend on from what is shown now.
      ComputePose(c, s, s.frozen);
      s.sourceFrozen = true;
    } else {
      s.source = s.current;
      s.sourceFrozen = false;
    }
    s.inTransition = true;
    s.elapsed = 0;
    s.duration = t.duration;
  }
  s.current = State::Playing{t.target, 0, true};
}

// Once per step, first match wins: any-state transitions, then (when not
// blending already) the current state's own.
void EvaluateTransitions(const AnimatorController& c, State& s) {
  for (const auto& t : c.anyState) {
    if (t.target == s.current.state && !t.canTransitionToSelf) continue;
    if (Holds(c, s, t)) {
      Fire(c, s, t);
      return;
    }
  }
  if (s.inTransition) return;
  for (const auto& t : c.states[static_cast<std::size_t>(s.current.state)].transitions) {
    if (Holds(c, s, t)) {
      Fire(c, s, t);
      return;
    }
  }
}

// Index of the parameter `name` of kind `kind` (or a trigger, when
// `orTrigger`), or -1 with one log line per controller and name.
int FindParameter(const Animator& a, std::string_view name, ParameterType kind, bool orTrigger = false) {
  const AnimatorController* c = a.controller;
  const int i = c ? c->FindParameter(name) : -1;
  const ParameterType type = i >= 0 ? c->parameters[static_cast<std::size_t>(i)].type : kind;
  if (i >= 0 && (type == kind || (orTrigger && type == ParameterType::Trigger))) return i;
  if (!a.runtime().animation().FirstReport(c, std::string(name))) return -1;
  std::string why;
  if (!c) {
    why = "has no controller; parameter '" + std::string(name) + "' is ignored";
  } else if (i < 0) {
    why = "unknown parameter '" + std::string(name) + "' (" + c->file + ")";
  } else {
    why = "parameter '" + std::string(name) + "' is " + ParameterTypeName(type) + ", not " + ParameterTypeName(kind) + " (" + c->file + ")";
  }
  a.runtime().log().Write("Animator '" + a.gameObject().Path() + "': " + why);
  return -1;
}

}  // namespace

Animator::Animator() : state_(std::make_unique<State>()) {}
Animator::~Animator() = default;

void Animator::OnCreate() {
  State& s = *state_;
  s.live = true;
  runtime().animation().Add(this);
  s.destroyedSub = gameObject().scene().objectDestroyed.Subscribe([this](GameObject* o) {
    for (auto& node : state_->nodes) {
      if (node.object == o) node.object = nullptr;
    }
  });
  Sync(*this, s);
}

void Animator::OnActivate() {
  State& s = *state_;
  Sync(*this, s);
  if (!s.Built(controller)) return;
  ResolveNodes(*controller, s, gameObject(), log());
  Restart(*controller, s);
}

void Animator::OnDeactivate() { ++state_->generation; }

void Animator::OnDestroy() {
  State& s = *state_;
  s.live = false;
  ++s.generation;
  gameObject().scene().objectDestroyed.Unsubscribe(s.destroyedSub);
  runtime().animation().Remove(this);
}

void Animator::SetTrigger(std::string_view name) {
  if (!state_->live) return;
  Sync(*this, *state_);
  const int i = FindParameter(*this, name, ParameterType::Trigger);
  if (i < 0) return;
  state_->params[static_cast<std::size_t>(i)] = 1;
  state_->lastTriggers[state_->triggersSet++ % kTriggersKept] = i;
}

std::vector<std::string> Animator::LastTriggers() const {
  std::vector<std::string> names;
  const State& s = *state_;
  if (!s.controller) return names;
  const std::size_t kept = std::min(s.triggersSet, kTriggersKept);
  for (std::size_t n = s.triggersSet - kept; n < s.triggersSet; ++n)
    names.push_back(s.controller->parameters[static_cast<std::size_t>(s.lastTriggers[n % kTriggersKept])].name);
  return names;
}

void Animator::DumpState(nlohmann::json& out) const {
  out["animator"] = {{"state", controller ? nlohmann::json(CurrentStateName()) : nlohmann::json(nullptr)},
                     {"lastTriggers", LastTriggers()}};
}

void Animator::ResetTrigger(std::string_view name) {
  if (!state_->live) return;
  Sync(*this, *state_);
  const int i = FindParameter(*this, name, ParameterType::Trigger);
  if (i >= 0) state_->params[static_cast<std::size_t>(i)] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!state_->live) return;
  Sync(*this, *state_);
  const int i = FindParameter(*this, name, ParameterType::Bool);
  if (i >= 0) state_->params[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (!state_->live) return;
  Sync(*this, *state_);
  const int i = FindParameter(*this, name, ParameterType::Int);
  if (i >= 0) state_->params[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = FindParameter(*this, name, ParameterType::Bool, true);
  if (i < 0) return false;
  const auto index = static_cast<std::size_t>(i);
  return (state_->Built(controller) ? state_->params[index] : controller->parameters[index].defaultValue) != 0;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = FindParameter(*this, name, ParameterType::Int);
  if (i < 0) return 0;
  const auto index = static_cast<std::size_t>(i);
  return state_->Built(controller) ? state_->params[index] : controller->parameters[index].defaultValue;
}

bool Animator::IsInTransition(int layer) const {
  return layer == 0 && state_->live && state_->Built(controller) && state_->inTransition;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string kNone;
  if (!state_->Built(controller)) return kNone;
  return controller->states[static_cast<std::size_t>(state_->current.state)].name;
}

float Animator::NormalizedTime() const {
  if (!state_->Built(controller)) return 0;
  return static_cast<float>(Normalized(*controller, state_->current));
}

void Animator::Advance(float dt) {
  State& s = *state_;
  if (!s.live || !(dt > 0)) return;
  Sync(*this, s);
  if (!controller) return;
  const AnimatorController& c = *controller;
  // The code called below may deactivate, restart or destroy this animator;
  // after a call, `gone` and `generation` tell which.
  AnimationSystem::Watch gone(runtime().animation(), this);
  const unsigned generation = s.generation;
  const double step = double(dt) * std::max(speed, 0.0f);

  s.events.clear();
  if (s.inTransition) {
    if (!s.sourceFrozen) AdvancePlaying(c, s.source, step, s.events);
    s.elapsed += step;
    if (s.elapsed + kTimeSlack >= s.duration) s.inTransition = false;
  }
  AdvancePlaying(c, s.current, step, s.events);

  EvaluateTransitions(c, s);

  ComputePose(c, s, s.pose);
  for (std::size_t b = 0; b < c.bindings.size(); ++b) {
    GameObject* o = s.nodes[static_cast<std::size_t>(c.bindings[b].node)].object;
    if (!o) continue;
    const Vec3& v = s.pose[b];
    switch (c.bindings[b].property) {
      case AnimatedProperty::Position: o->SetLocalPosition(v); break;
      case AnimatedProperty::Rotation: o->SetLocalRotation(FromEuler(v)); break;
      case AnimatedProperty::Scale: o->SetLocalScale(v); break;
      case AnimatedProperty::Active: break;
    }
  }
  // Activation runs other components' code, so it comes after every plain write.
  for (std::size_t b = 0; b < c.bindings.size(); ++b) {
    if (c.bindings[b].property != AnimatedProperty::Active) continue;
    GameObject* o = s.nodes[static_cast<std::size_t>(c.bindings[b].node)].object;
    const bool active = s.pose[b].x != 0;
    if (!o || o->ActiveSelf() == active) continue;
    o->SetActive(active);
    if (gone.Gone() || s.generation != generation) return;
  }

  for (std::size_t e = 0; e < s.events.size(); ++e) {
    const std::string* name = s.events[e];
    GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.Components().size(); ++i) {
      self.Components()[i]->OnAnimationEvent(*name);
      if (gone.Gone()) return;
      if (s.generation != generation || !IsActiveAndEnabled()) return;
    }
  }
}

// An animator's "controller" field: the asset path of a controller file.
// Only the animator has such a field, so its reader lives with its registration.
template <>
struct FieldCodec<const AnimatorController*> {
  static void Read(const Json& j, const AnimatorController*& out, BuildContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected an animation controller path, found " + j.dump());
    try {
      out = &ctx.assets().Load<AnimatorController>(j.get<std::string>());
    } catch (const DataError& e) {
      ctx.Fail(e.what());
    }
  }
};

void RegisterAnimationComponents(ComponentRegistry& r) {
  r.Add<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Check([](const Animator& a, BuildContext& ctx) {
        if (!(a.speed >= 0)) ctx.Fail("speed must not be negative");
      });
}

}  // namespace engine
