#include "world/interactive_object.h"

#include <string>

#include <nlohmann/json.hpp>
#include "engine/object.h"
#include "world/kind_rules.h"
#include "engine/registry.h"
#include "world/level_data_check.h"
#include "world/node_fields.h"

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

namespace {

// A copy checked on its own (a template read from disk) cannot reach the
// scene objects its successors may name, so its graph is checked when it is
// placed in a scene.
void CheckNode(const InteractiveObject& node, engine::BuildContext& ctx) {
  if (ctx.DryRun()) return;
  const std::string problem = CheckSuccessors(node);
  if (!problem.empty()) ctx.Fail(problem);
  if (!node.gameObject().GetComponent<IReactionScript>()) ctx.Fail("a level node needs a reaction script on its own object");
}

}  // namespace

void InteractiveObject::Bind(engine::TypeBuilder<InteractiveObject>& type) {
  AddNodeFields(type).Check(CheckNode);
}

void Zone::Bind(engine::TypeBuilder<Zone>& type) {
  AddNodeFields(type).Field("jumperIn", &Zone::jumperIn).Field("jumperOut", &Zone::jumperOut);
}

}  // namespace game
