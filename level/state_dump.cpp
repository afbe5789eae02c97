#include "level/state_dump.h"

// The level objects' part of --dump-state: every node's kind and state and
// every gadget's, keyed by object path (each component writes its own part:
// LevelStatePart); and what the level's components tell of themselves in
// "objects".
#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "world/const.h"

#include "world/state_dump.h"
#include "level/chargable.h"
#include "level/explosives.h"
#include "world/interactive_object.h"
#include "world/level_state_part.h"
#include "level/jumper_gadgets.h"
#include "level/rotatable_zone.h"

namespace game {

namespace {

nlohmann::json Vec(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

void DumpLevelState(engine::Runtime& runtime, nlohmann::json& out) {
  nlohmann::json objects = nlohmann::json::object();
  runtime.scene().ForEachObject([&](engine::GameObject& o) {
    nlohmann::json j;
    for (const auto& component : o.Components()) {
      if (const auto* part = dynamic_cast<const LevelStatePart*>(component.get())) part->DumpLevelPart(j);
    }
    if (!j.is_null()) objects[o.Path()] = j;
  });
  if (!objects.empty()) out["levelObjects"] = objects;
}

void RotatableZone::DumpLevelPart(nlohmann::json& out) const {
  InteractiveObject::DumpLevelPart(out);
  out["orientation"] = engine::EnumNames<PathDirection>::names[static_cast<std::size_t>(orientation)];
  out["isMoving"] = isMoving;
  if (jumperOut) out["exitPosition"] = Vec(jumperOut->gameObject().LocalPosition());
}

void JumperBombController::DumpLevelPart(nlohmann::json& out) const { out["bombActivated"] = isBombActivated; }

void JumperBazukaController::DumpLevelPart(nlohmann::json& out) const { out["shots"] = shots; }

void Chargable::DumpLevelPart(nlohmann::json& out) const { out["charge"] = stateCharge; }

void Bomb::DumpLevelPart(nlohmann::json& out) const { out["mine"] = {{"exploded", exploded}}; }

void HouseWithCat::DumpLevelPart(nlohmann::json& out) const { out["house"] = {{"exploded", exploded}}; }

void ExplodeButton::DumpLevelPart(nlohmann::json& out) const { out["button"] = {{"pushed", IsPushed()}}; }

void Chargable::DumpState(nlohmann::json& out) const {
  // Lit is what the player sees: the lamp's colour.
  nlohmann::json lamps = nlohmann::json::array();
  for (const engine::Renderer* r : chargingRenderers) lamps.push_back(r && !r->materials.empty() && r->material().color == Const::CHARGED_COLOR);
  out["chargeLamps"] = std::move(lamps);
}

}  // namespace game
