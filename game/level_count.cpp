/*
 * Finds the length of the first GameManager "levels" array by a depth-first walk of the raw scene
 * JSON. LevelCountInData checks the file and its top-level list, then hands each root object to
 * FindLevels, which calls itself on the children.
 */
#include "game/level_count.h"

#include <nlohmann/json.hpp>

#include "engine/assets.h"

namespace game {

namespace {

constexpr const char* kScene = "scenes/Gameplay.json";

std::optional<int> FindLevels(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (const auto& c : *components) {
      // value() throws on anything but an object, hence the test before it. A missing "type" reads
      // as null, which differs from the string, so that component is skipped.
      if (!c.is_object() || c.value("type", nlohmann::json()) != "GameManager") continue;
      const auto levels = c.find("levels");
      // An empty array gives 0, not nullopt; a manager without the array lets the search go on.
      if (levels != c.end() && levels->is_array()) return static_cast<int>(levels->size());
    }
  }
  if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
    for (const auto& child : *children) {
      if (const auto found = FindLevels(child)) return found;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> LevelCountInData(const engine::AssetLibrary& assets) {
  if (!assets.Exists(kScene)) return std::nullopt;
  const nlohmann::json scene = assets.ReadJson(kScene);
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return std::nullopt;
  for (const auto& object : scene["objects"]) {
    if (const auto found = FindLevels(object)) return found;
  }
  return std::nullopt;
}

}  // namespace game
