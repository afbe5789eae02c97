#include "level/state_dump.h"

// The level objects' part of --dump-state: every node's kind and state and
// every gadget's, keyed by object path; and what the level's components tell
// of themselves in "objects".
#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "world/const.h"

#include "world/state_dump.h"
#include "level/chargable.h"
#include "level/explosives.h"
#include "world/interactive_object.h"
#include "level/jumper_gadgets.h"
#include "level/rotatable_zone.h"

namespace game {

namespace {

nlohmann::json Vec(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

nlohmann::json NodeState(const InteractiveObject& node) {
  nlohmann::json j = {{"kind", InteractiveObjectTypeName(node.interactiveType)}, {"isCurrent", node.isCurrent}};
  if (node.interactiveType == InteractiveObjectType::CANNON) j["nextIndex"] = node.nextIndex;
  if (const auto* zone = dynamic_cast<const RotatableZone*>(&node)) {
    j["orientation"] = engine::EnumNames<PathDirection>::names[static_cast<std::size_t>(zone->orientation)];
    j["isMoving"] = zone->isMoving;
    if (zone->jumperOut) j["exitPosition"] = Vec(zone->jumperOut->gameObject().LocalPosition());
  }
  const engine::GameObject& o = node.gameObject();
  if (const auto* bomb = o.GetComponent<JumperBombController>()) j["bombActivated"] = bomb->IsBombActivated();
  if (const auto* bazuka = o.GetComponent<JumperBazukaController>()) j["shots"] = bazuka->Shots();
  if (const auto* charge = o.GetComponent<Chargable>()) j["charge"] = charge->StateCharge();
  return j;
}

}  // namespace

void DumpLevelState(engine::Runtime& runtime, nlohmann::json& out) {
  nlohmann::json objects = nlohmann::json::object();
  runtime.scene().ForEachObject([&](engine::GameObject& o) {
    nlohmann::json j;
    if (const auto* node = o.GetComponent<InteractiveObject>()) j = NodeState(*node);
    if (const auto* mine = o.GetComponent<Bomb>()) j["mine"] = {{"exploded", mine->HasExploded()}};
    if (const auto* house = o.GetComponent<HouseWithCat>()) j["house"] = {{"exploded", house->HasExploded()}};
    if (const auto* button = o.GetComponent<ExplodeButton>()) j["button"] = {{"pushed", button->IsPushed()}};
    if (!j.is_null()) objects[o.Path()] = j;
  });
  if (!objects.empty()) out["levelObjects"] = objects;
}

void Chargable::DumpState(nlohmann::json& out) const {
  // Lit is what the player sees: the lamp's colour.
  nlohmann::json lamps = nlohmann::json::array();
  for (const engine::Renderer* r : chargingRenderers) lamps.push_back(r && !r->materials.empty() && r->material().color == Const::CHARGED_COLOR);
  out["chargeLamps"] = std::move(lamps);
}

}  // namespace game
