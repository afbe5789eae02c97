#pragma once
// Scenes and templates as data. A file is parsed once into descriptions; every
// copy builds fresh objects from them. See docs/data-format.md.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/material.h"
#include "engine/math.h"

namespace engine {

struct ComponentType;
struct FieldInfo;
class AssetLibrary;
class ComponentRegistry;
class GameObject;
class Scene;

struct FieldValue {
  const FieldInfo* field;
  nlohmann::json value;
  // Which object relative paths start from: 0 is the file's own root, other
  // ids are the roots of template copies placed inside the file.
  int base;
  std::string file;  // the file that wrote the value: a template's, or an override's
};

struct ComponentDesc {
  const ComponentType* type;
  bool enabled = true;
  std::vector<FieldValue> fields;
  std::string file;  // the file that wrote the component (a template's, for a copy)
};

struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};  // Euler angles, degrees
  Vec3 scale{1, 1, 1};
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  int baseId = -1;  // set on the root of a template copy (and 0 on a template's root)
};

// A parsed template or scene file.
class Template {
 public:
  std::string file;       // path below the asset folder, for messages
  bool isScene = false;
  std::string sceneName;  // scenes only
  bool hasSky = false;
  Material sky;           // scenes only
  std::vector<ObjectDesc> roots;  // a template has exactly one
  int baseCount = 1;
};

// Parses a template (one object) or a scene ({"scene": name, "objects": [...]})
// from already read JSON. Throws DataError naming the file and the place.
std::unique_ptr<Template> ParseTemplate(const nlohmann::json& doc, const std::string& file, AssetLibrary& assets,
                                        const ComponentRegistry& registry);
std::unique_ptr<Template> ParseScene(const nlohmann::json& doc, const std::string& file, AssetLibrary& assets,
                                     const ComponentRegistry& registry);

// The description at a child path below `root` ("" is `root`), or nullptr;
// and whether a description carries a component of the registered type.
const ObjectDesc* FindDesc(const ObjectDesc& root, std::string_view path);
bool HasComponent(const ObjectDesc& object, std::string_view type);
// The value a description gives a field of its component of type `type`, or
// nullptr when the field is left at its default (or there is no such component).
const nlohmann::json* FieldValueOf(const ObjectDesc& object, std::string_view type, std::string_view field);

// Builds a copy of a template under `parent` and runs its lifecycle.
GameObject* BuildCopy(const Template& source, Scene& scene, GameObject* parent);
// Builds all objects of a scene file into `scene`.
void BuildScene(const Template& source, Scene& scene);
// Builds a copy and throws it away again: checks every field and reference
// that lies inside the template. Throws DataError.
void CheckTemplate(const Template& source, Scene& scratch);

}  // namespace engine
