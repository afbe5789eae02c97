/*
 * Turns a controller's JSON into tables that refer to each other by index, samples and blends the
 * values of its clips, and keeps the list of animators stepped on game time. FromJson drives the
 * readers in dependency order: parameters, clips, state names, then transitions, so a name can be
 * turned into an index as it is read. The first problem throws DataError, and no partly read
 * controller is returned. SampleChannel and BlendPose rely on what the readers enforce, such as
 * non-empty channels with increasing key times. AnimationSystem holds plain pointers to animators
 * and stays usable when one is added or removed in the middle of a step.
 */
#include "engine/animation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/animator.h"
#include "engine/runtime.h"

namespace engine {

namespace {

// Where in the file the reader is, for messages: "state 'Idle': transition 2".
struct Place {
  // Borrowed, not owned: FromJson points it at the file name inside the controller being built, so
  // a Place must not outlive that load.
  const std::string* file;
  std::string where;

  // Does not return, so the readers go on after a failed check without an else and may rely on
  // what was checked.
  [[noreturn]] void Fail(const std::string& message) const {
    throw DataError(*file + ": " + (where.empty() ? "" : where + ": ") + message);
  }
  // Leaves this place unchanged and returns a deeper one, so a loop can derive each sibling from
  // the same parent. From an empty top, In("state 'Idle'") and then In("transition 2") give "state
  // 'Idle': transition 2".
  Place In(const std::string& more) const { return {file, where.empty() ? more : where + ": " + more}; }
};

std::string Shown(const Json& j) {
  std::string text = j.dump();
  // 37 characters plus the three dots make 40, so the shortened text is never longer than the
  // limit.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Unknown fields are refused, so that a misspelt "exitTme" does not silently
// turn into a transition without exit time.
void CheckObject(const Json& j, const Place& p, std::initializer_list<const char*> allowed) {
  if (!j.is_object()) p.Fail("expected an object, found " + Shown(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* name : allowed) known = known || it.key() == name;
    if (!known) p.Fail("unknown field '" + it.key() + "'");
  }
}

float Number(const Json& j, const Place& p, const std::string& what) {
  if (!j.is_number()) p.Fail(what + ": expected a number, found " + Shown(j));
  // Read as a double first: a value no float holds would be undefined to convert.
  const double d = j.get<double>();
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // along with infinities. 1e39 is a valid double but fails here, as the largest float is about
  // 3.4e38.
  if (!(std::abs(d) <= std::numeric_limits<float>::max())) p.Fail(what + ": " + Shown(j) + " is out of range");
  return static_cast<float>(d);
}

float NonNegative(const Json& j, const Place& p, const std::string& what) {
  const float v = Number(j, p, what);
  if (!(v >= 0)) p.Fail(what + ": must not be negative");
  return v;
}

bool Boolean(const Json& j, const Place& p, const std::string& what) {
  if (!j.is_boolean()) p.Fail(what + ": expected true or false, found " + Shown(j));
  return j.get<bool>();
}

std::string Text(const Json& j, const Place& p, const std::string& what) {
  if (!j.is_string()) p.Fail(what + ": expected a string, found " + Shown(j));
  return j.get<std::string>();
}

// Hands back the same element, not a copy, so callers can check and bind in one expression; some
// use it only for the check.
const Json& Array(const Json& j, const Place& p, const std::string& what) {
  if (!j.is_array()) p.Fail(what + ": expected an array, found " + Shown(j));
  return j;
}

// Gives both the JSON field looked up in a track and the word used in messages, so changing a
// string here changes the file format.
const char* PropertyName(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position: return "position";
    case AnimatedProperty::Rotation: return "rotation";
    case AnimatedProperty::Scale: return "scale";
    case AnimatedProperty::Active: return "active";
  }
  return "";
}

// Must run before any transition is read, because ReadCondition looks up parameters by name and
// stores their index. A parameter without a default keeps 0, which also means false or unset.
void ReadParameters(const Json& list, const Place& top, AnimatorController& c) {
  Array(list, top, "parameters");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& j = list[i];
    const Place p = top.In("parameter " + std::to_string(i));
    CheckObject(j, p, {"name", "type", "default"});
    AnimatorParameter param;
    if (!j.contains("name")) p.Fail("missing 'name'");
    param.name = Text(j["name"], p, "name");
    if (param.name.empty()) p.Fail("name: must not be empty");
    // Only earlier entries are in the list at this point, so the second of two equal names is the
    // one reported.
    if (c.FindParameter(param.name) >= 0) p.Fail("parameter '" + param.name + "' is declared twice");
    if (!j.contains("type")) p.Fail("missing 'type' (\"int\", \"bool\" or \"trigger\")");
    const std::string type = Text(j["type"], p, "type");
    if (type == "int") {
      param.type = ParameterType::Int;
      if (j.contains("default")) {
        // The JSON library keeps 3 and 3.0 as different kinds of number, so 3.0 is refused here
        // too.
        if (!j["default"].is_number_integer()) p.Fail("default: expected a whole number, found " + Shown(j["default"]));
        param.defaultValue = j["default"].get<int>();
      }
    } else if (type == "bool") {
      param.type = ParameterType::Bool;
      if (j.contains("default")) param.defaultValue = Boolean(j["default"], p, "default") ? 1 : 0;
    } else if (type == "trigger") {
      param.type = ParameterType::Trigger;
      if (j.contains("default")) p.Fail("a trigger has no default: it starts unset");
    } else {
      p.Fail("unknown type '" + type + "' (\"int\", \"bool\" or \"trigger\")");
    }
    c.parameters.push_back(std::move(param));
  }
}

// Finds the path or appends it. Entries are never removed or reordered, so indices already stored
// in bindings stay valid, and all clips naming the same path share one entry.
int NodeIndex(AnimatorController& c, const std::string& path) {
  for (std::size_t i = 0; i < c.nodes.size(); ++i) {
    if (c.nodes[i] == path) return static_cast<int>(i);
  }
  c.nodes.push_back(path);
  return static_cast<int>(c.nodes.size() - 1);
}

// Finds or appends the slot for one property of one node. Two clips that both key the position of
// "Fin" get the same index, which lets their poses be blended slot by slot.
int BindingIndex(AnimatorController& c, int node, AnimatedProperty property) {
  for (std::size_t i = 0; i < c.bindings.size(); ++i) {
    if (c.bindings[i].node == node && c.bindings[i].property == property) return static_cast<int>(i);
  }
  c.bindings.push_back({node, property});
  return static_cast<int>(c.bindings.size() - 1);
}

// `length` is read and written: it arrives with the clip's length so far and only grows, so after
// all tracks it holds the latest key time.
AnimationChannel ReadKeys(const Json& list, const Place& p, AnimatedProperty property, float& length) {
  const std::string what = PropertyName(property);
  Array(list, p, what);
  if (list.empty()) p.Fail(what + ": needs at least one key");
  AnimationChannel channel;
  for (std::size_t k = 0; k < list.size(); ++k) {
    const Json& key = list[k];
    const std::string where = what + " key " + std::to_string(k);
    if (!key.is_array() || key.size() != 2) p.Fail(where + ": expected [time, value], found " + Shown(key));
    AnimationKey out;
    out.time = NonNegative(key[0], p, where + ": time");
    // Strictly increasing times let SampleChannel search by halves and divide by the gap between
    // neighbours. The comparison is on floats, so two times that differ in the file but round to
    // the same float are refused as well.
    if (!channel.keys.empty() && !(out.time > channel.keys.back().time)) p.Fail(where + ": key times must increase");
    if (property == AnimatedProperty::Active) {
      // The flag travels in x as 1 or 0 with y and z left at 0, so poses can hold it in a Vec3
      // like every other property.
      out.value.x = Boolean(key[1], p, where) ? 1.0f : 0.0f;
    } else {
      const Json& v = key[1];
      if (!v.is_array() || v.size() != 3) p.Fail(where + ": expected [x, y, z], found " + Shown(v));
      for (int a = 0; a < 3; ++a) out.value[a] = Number(v[static_cast<std::size_t>(a)], p, where);
    }
    length = std::max(length, out.time);
    channel.keys.push_back(out);
  }
  return channel;
}

AnimationClip ReadClip(const std::string& name, const Json& j, const Place& p, AnimatorController& c) {
  CheckObject(j, p, {"tracks", "events"});
  AnimationClip clip;
  clip.name = name;
  if (j.contains("tracks")) {
    const Json& tracks = Array(j["tracks"], p, "tracks");
    for (std::size_t t = 0; t < tracks.size(); ++t) {
      const Place tp = p.In("track " + std::to_string(t));
      const Json& track = tracks[t];
      CheckObject(track, tp, {"node", "position", "rotation", "scale", "active"});
      // A track without 'node' gets the empty path, which stands for the animator's own object.
      const std::string path = track.contains("node") ? Text(track["node"], tp, "node") : std::string();
      const int node = NodeIndex(c, path);
      for (AnimatedProperty property :
           {AnimatedProperty::Position, AnimatedProperty::Rotation, AnimatedProperty::Scale, AnimatedProperty::Active}) {
        const char* field = PropertyName(property);
        if (!track.contains(field)) continue;
        AnimationChannel channel = ReadKeys(track[field], tp, property, clip.length);
        channel.binding = BindingIndex(c, node, property);
        // Each slot may have one channel per clip, else the later channel would overwrite the
        // earlier in the sampled pose. Two tracks may still name the same node if they key
        // different properties.
        for (const auto& other : clip.channels) {
          if (other.binding == channel.binding) {
            tp.Fail("node '" + path + "' has its " + field + " keyed twice in this clip");
          }
        }
        clip.channels.push_back(std::move(channel));
      }
    }
  }
  if (j.contains("events")) {
    const Json& events = Array(j["events"], p, "events");
    for (std::size_t e = 0; e < events.size(); ++e) {
      const Place ep = p.In("event " + std::to_string(e));
      CheckObject(events[e], ep, {"time", "name"});
      if (!events[e].contains("time") || !events[e].contains("name")) ep.Fail("needs 'time' and 'name'");
      AnimationEvent event;
      event.time = NonNegative(events[e]["time"], ep, "time");
      event.name = Text(events[e]["name"], ep, "name");
      if (event.name.empty()) ep.Fail("name: must not be empty");
      // An event after the last key lengthens the clip: keys up to 1.0 and an event at 1.5 give
      // length 1.5, with the last key held for the final half second.
      clip.length = std::max(clip.length, event.time);
      clip.events.push_back(std::move(event));
    }
    // Files may list events in any order, but the looping case in CollectEvents stops at the first
    // event past the step and so needs them sorted. The stable sort keeps file order for events at
    // equal times.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return clip;
}

// The parameter's type decides which test field is allowed: none for a trigger, "is" for a bool,
// and one of the four comparisons for an int.
AnimatorCondition ReadCondition(const Json& j, const Place& p, const AnimatorController& c) {
  CheckObject(j, p, {"parameter", "is", "equals", "notEquals", "greater", "less"});
  if (!j.contains("parameter")) p.Fail("missing 'parameter'");
  const std::string name = Text(j["parameter"], p, "parameter");
  AnimatorCondition cond;
  cond.parameter = c.FindParameter(name);
  if (cond.parameter < 0) p.Fail("unknown parameter '" + name + "'");
  const ParameterType type = c.parameters[static_cast<std::size_t>(cond.parameter)].type;
  static const char* const kTests[] = {"is", "equals", "notEquals", "greater", "less"};
  const char* test = nullptr;
  for (const char* t : kTests) {
    if (!j.contains(t)) continue;
    if (test) p.Fail("give one test: '" + std::string(test) + "' and '" + t + "' both");
    test = t;
  }
  switch (type) {
    case ParameterType::Trigger:
      if (test) p.Fail("'" + name + "' is a trigger: the condition is that it is set, with no '" + test + "'");
      cond.mode = ConditionMode::TriggerSet;
      break;
    case ParameterType::Bool:
      // The null check comes first because building a std::string from a null pointer is
      // undefined.
      if (!test || std::string(test) != "is") p.Fail("'" + name + "' is a bool: write \"is\": true or false");
      cond.mode = Boolean(j["is"], p, "is") ? ConditionMode::IsTrue : ConditionMode::IsFalse;
      break;
    case ParameterType::Int: {
      if (!test || std::string(test) == "is") {
        p.Fail("'" + name + "' is an int: write one of \"equals\", \"notEquals\", \"greater\", \"less\"");
      }
      const std::string t = test;
      cond.mode = t == "equals" ? ConditionMode::Equals
                  : t == "notEquals" ? ConditionMode::NotEquals
                  : t == "greater" ? ConditionMode::Greater
                                   : ConditionMode::Less;
      if (!j[t].is_number_integer()) p.Fail(t + ": expected a whole number, found " + Shown(j[t]));
      cond.threshold = j[t].get<int>();
      break;
    }
  }
  return cond;
}

// Every state name must already be in `c.states`, as the target is stored as an index found by
// name.
AnimatorTransition ReadTransition(const Json& j, const Place& p, const AnimatorController& c, bool anyState) {
  CheckObject(j, p, {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
  AnimatorTransition t;
  if (!j.contains("to")) p.Fail("missing 'to'");
  const std::string to = Text(j["to"], p, "to");
  t.target = c.FindState(to);
  if (t.target < 0) p.Fail("unknown state '" + to + "'");
  if (j.contains("conditions")) {
    const Json& list = Array(j["conditions"], p, "conditions");
    for (std::size_t i = 0; i < list.size(); ++i) {
      t.conditions.push_back(ReadCondition(list[i], p.In("condition " + std::to_string(i)), c));
    }
  }
  if (j.contains("exitTime")) {
    t.hasExitTime = true;
    t.exitTime = NonNegative(j["exitTime"], p, "exitTime");
  }
  // With neither, Holds would be true at the first evaluation and the state would be left at once.
  if (t.conditions.empty() && !t.hasExitTime) p.Fail("a transition without conditions needs an 'exitTime'");
  if (j.contains("duration")) t.duration = NonNegative(j["duration"], p, "duration");
  if (j.contains("canTransitionToSelf")) {
    if (!anyState) p.Fail("only any-state transitions take 'canTransitionToSelf'");
    t.canTransitionToSelf = Boolean(j["canTransitionToSelf"], p, "canTransitionToSelf");
  }
  return t;
}

int FindClip(const AnimatorController& c, const std::string& name) {
  for (std::size_t i = 0; i < c.clips.size(); ++i) {
    if (c.clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// fmod leaves the difference between -360 and 360, so one correction brings it to at most half a
// turn. From 350 to 10 it is -340, corrected to 20, so halfway gives 360. The result is not
// wrapped back into a range.
float LerpAngle(float a, float b, float t) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return a + d * t;
}

}  // namespace

const char* ParameterTypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Int: return "an int";
    case ParameterType::Bool: return "a bool";
    case ParameterType::Trigger: return "a trigger";
  }
  return "";
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Also used while `states` is still being filled, where it finds only the names read so far.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

AnimatorController AnimatorController::FromJson(const nlohmann::json& doc, const std::string& file) {
  AnimatorController c;
  c.file = file;
  const Place top{&c.file, ""};
  CheckObject(doc, top, {"parameters", "clips", "states", "anyState", "defaultState"});
  if (doc.contains("parameters")) ReadParameters(doc["parameters"], top, c);

  if (doc.contains("clips")) {
    const Json& clips = doc["clips"];
    if (!clips.is_object()) top.Fail("clips: expected an object of named clips, found " + Shown(clips));
    // JSON object keys are unique, so clip names need no check for duplicates. Iteration follows
    // the library's key order, so clip indices need not match the order in the file.
    for (auto it = clips.begin(); it != clips.end(); ++it) {
      // ReadClip also appends to the nodes and bindings of `c`, which therefore end up covering
      // all clips.
      c.clips.push_back(ReadClip(it.key(), it.value(), top.In("clip '" + it.key() + "'"), c));
    }
  }

  if (!doc.contains("states")) top.Fail("missing 'states'");
  const Json& states = Array(doc["states"], top, "states");
  if (states.empty()) top.Fail("states: needs at least one state");
  // Names first, so that transitions may lead to states further down.
  for (std::size_t i = 0; i < states.size(); ++i) {
    const Place p = top.In("state " + std::to_string(i));
    CheckObject(states[i], p, {"name", "clip", "speed", "loop", "transitions"});
    if (!states[i].contains("name")) p.Fail("missing 'name'");
    AnimatorState s;
    s.name = Text(states[i]["name"], p, "name");
    if (c.FindState(s.name) >= 0) p.Fail("state '" + s.name + "' is declared twice");
    c.states.push_back(std::move(s));
  }
  // The second pass relies on `c.states` having one entry per JSON element in the same order. The
  // list no longer grows here, so the reference `s` stays valid.
  for (std::size_t i = 0; i < states.size(); ++i) {
    const Json& j = states[i];
    AnimatorState& s = c.states[i];
    const Place p = top.In("state '" + s.name + "'");
    if (j.contains("clip")) {
      const std::string clip = Text(j["clip"], p, "clip");
      // Clips are complete by now. A state without a 'clip' field keeps -1 and shows the rest
      // pose.
      s.clip = FindClip(c, clip);
      if (s.clip < 0) p.Fail("unknown clip '" + clip + "'");
    }
    if (j.contains("speed")) s.speed = NonNegative(j["speed"], p, "speed");
    if (j.contains("loop")) s.loop = Boolean(j["loop"], p, "loop");
    if (j.contains("transitions")) {
      const Json& list = Array(j["transitions"], p, "transitions");
      for (std::size_t t = 0; t < list.size(); ++t) {
        s.transitions.push_back(ReadTransition(list[t], p.In("transition " + std::to_string(t)), c, false));
      }
    }
  }

  if (doc.contains("anyState")) {
    const Place p = top.In("any state");
    const Json& list = Array(doc["anyState"], p, "transitions");
    for (std::size_t t = 0; t < list.size(); ++t) {
      c.anyState.push_back(ReadTransition(list[t], p.In("transition " + std::to_string(t)), c, true));
    }
  }

  if (doc.contains("defaultState")) {
    const std::string name = Text(doc["defaultState"], top, "defaultState");
    // Without this field the index stays 0, the first state listed, which exists because an empty
    // list was refused.
    c.defaultState = c.FindState(name);
    if (c.defaultState < 0) top.Fail("defaultState: unknown state '" + name + "'");
  }
  return c;
}

// Needs at least one key, since it reads front() and back() unchecked; ReadKeys guarantees that.
Vec3 SampleChannel(const AnimationChannel& channel, AnimatedProperty property, float t) {
  const auto& keys = channel.keys;
  // These two tests also cover a single key, and they leave only times strictly between the first
  // and last key, so the search below finds a key that has a neighbour before it.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The first key after t; keys are few, but clips may be long.
  const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float time, const AnimationKey& k) { return time < k.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  // The flag holds its earlier key until the next is reached: with true at 0 and false at 1, 0.5
  // still gives true.
  if (property == AnimatedProperty::Active) return a.value;
  // The gap cannot be zero because key times strictly increase. Keys at 1 and 3 with t = 1.5 give
  // 0.25.
  const float u = (t - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * u;
}

Vec3 BlendPose(AnimatedProperty property, const Vec3& from, const Vec3& to, float w) {
  switch (property) {
    case AnimatedProperty::Rotation:
      return Vec3(LerpAngle(from.x, to.x, w), LerpAngle(from.y, to.y, w), LerpAngle(from.z, to.z, w));
    case AnimatedProperty::Active:
      // A weight of exactly 0.5 already takes the new state's flag.
      return w < 0.5f ? from : to;
    default:
      return from + (to - from) * w;
  }
}

// --- The system ---------------------------------------------------------------

AnimationSystem::AnimationSystem(Runtime&) {}
AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Step(float dt) {
  // The negated test turns away zero, negative and NaN steps alike.
  if (!(dt > 0)) return;
  stepping_ = true;
  // Animators made during the step start with the next one.
  const std::size_t count = animators_.size();
  // Goes by index because Advance can run game code that adds animators, and a growing vector
  // would invalidate iterators. Remove only blanks entries during the step, so positions up to
  // `count` stay put.
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (a && a->IsCreated() && a->IsActiveAndEnabled()) a->Advance(dt);
  }
  stepping_ = false;
  if (removedWhileStepping_) {
    // Blanked entries are dropped only after the loop, and the remaining animators keep their
    // order.
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    removedWhileStepping_ = false;
  }
}

// Adding an animator twice has no effect, so it cannot advance twice in one step.
void AnimationSystem::Add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  // Every watch on this animator is marked, not just the innermost, so nested calls each learn of
  // it. Advance then returns without touching its members again.
  for (Watch* w = watches_; w; w = w->outer_) {
    if (w->animator_ == animator) w->gone_ = true;
  }
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  // Erasing now would shift later animators down, and the running loop would skip one.
  if (stepping_) {
    *it = nullptr;
    removedWhileStepping_ = true;
  } else {
    animators_.erase(it);
  }
}

// Leaves out the entries blanked during a step, so the count is right even when asked from code an
// animator calls.
std::size_t AnimationSystem::AnimatorCount() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

// The pointer serves only as part of the key and is not followed, so null works for animators
// without a controller.
bool AnimationSystem::FirstReport(const AnimatorController* controller, const std::string& name) {
  auto key = std::make_pair(controller, name);
  if (reported_.count(key)) return false;
  reported_.insert(std::move(key));
  return true;
}

// Links itself in as the innermost watch, with the previous one behind it; the list lives entirely
// in the Watch objects and allocates nothing.
AnimationSystem::Watch::Watch(AnimationSystem& system, const Animator* animator)
    : system_(&system), animator_(animator), outer_(system.watches_) {
  system.watches_ = this;
}

// Unlinks by restoring the previous head, which is right only if watches end in reverse order of
// creation, as local variables do.
AnimationSystem::Watch::~Watch() { system_->watches_ = outer_; }

}  // namespace engine
