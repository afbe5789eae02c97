#include "world/interactive_object.h"

#include <nlohmann/json.hpp>
#include "engine/object.h"
#include "world/kind_rules.h"

namespace game {

void InteractiveObject::OnFirstActivate() { reactionReceiver = gameObject().GetComponent<IReactionScript>(); }

void InteractiveObject::Act(Phase phase) {
  // The player may reach a node whose first activation has not run yet (a
  // level copied in the same frame).
  if (!reactionReceiver) reactionReceiver = gameObject().GetComponent<IReactionScript>();
  if (reactionReceiver) reactionReceiver->Act(phase);
}

bool InteractiveObject::IsSelfActionInProgress() {
  if (!reactionReceiver) reactionReceiver = gameObject().GetComponent<IReactionScript>();
  return reactionReceiver && reactionReceiver->IsSelfActionInProgress();
}

engine::Vec3 InteractiveObject::LandingPosition() const {
  if (landingObject) return landingObject->Position();
  return gameObject().Position() + landingOffset;
}

engine::Quat InteractiveObject::LandingRotation() const {
  if (landingObject) return landingObject->Rotation();
  return engine::IdentityRotation();
}

void InteractiveObject::SetNextObject(int index, InteractiveObject* interactiveObject, bool forced) {
  if (index < 0 || static_cast<std::size_t>(index) >= nextObjects.size()) return;
  auto& slot = nextObjects[static_cast<std::size_t>(index)];
  if (!slot || forced) slot = interactiveObject;
}

InteractiveObject* InteractiveObject::GetInObject() { return this; }
InteractiveObject* InteractiveObject::GetOutObject() { return this; }

void InteractiveObject::IncrementIndex() {
  ++nextIndex;
  if (static_cast<std::size_t>(nextIndex) >= nextObjects.size()) nextIndex = 0;
}

// Whatever the index, a plain zone's successor leads out through its exit jumper.
void Zone::SetNextObject(int, InteractiveObject* interactiveObject, bool forced) {
  jumperOut->SetNextObject(1, interactiveObject, forced);
}

void InteractiveObject::DumpState(nlohmann::json& out) const {
  nlohmann::json next = nlohmann::json::array();
  for (const InteractiveObject* n : nextObjects) next.push_back(n ? nlohmann::json(n->gameObject().Path()) : nlohmann::json(nullptr));
  out["nextObjects"] = std::move(next);
}

void InteractiveObject::DumpLevelPart(nlohmann::json& out) const {
  out["kind"] = InteractiveObjectTypeName(interactiveType);
  out["isCurrent"] = isCurrent;
  if (KindRuleOf(interactiveType).launch == LaunchRule::CANNON_AIM) out["nextIndex"] = nextIndex;
}

}  // namespace game
