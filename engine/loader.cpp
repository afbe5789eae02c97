/*
 * Reads JSON documents into trees of object descriptions, then builds live objects in a scene from
 * those trees. During parsing, a placed template is copied into the tree, its base ids are shifted
 * past those already used, and the placing file's overrides replace its field values, so a
 * finished tree needs no further template lookups. Building creates all objects and components
 * first, then reads fields, resolves what was deferred, finds children and runs checks. A dry run
 * takes the same steps and then destroys the result.
 */
#include "engine/loader.h"

#include <cmath>
#include <set>

#include "engine/assets.h"
#include "engine/build_context.h"
#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

namespace {

using Json = nlohmann::json;

struct Parser {
  const std::string& file;
  AssetLibrary& assets;
  const ComponentRegistry& registry;
  // Its baseCount is the next unused base id, and ReadObject raises it with each template copy
  // placed in the file.
  Template& out;

  [[noreturn]] void Fail(const std::string& where, const std::string& message) const {
    throw DataError(file + ": " + where + ": " + message);
  }

  Vec3 ReadVec3(const Json& j, const std::string& where, const char* key) const {
    if (!j.is_array() || j.size() != 3) Fail(where, std::string("'") + key + "' must be an array of 3 numbers");
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
      if (!j[i].is_number()) Fail(where, std::string("'") + key + "' must be an array of 3 numbers");
      const double d = j[i].get<double>();
      // The negated comparison refuses NaN too, and the limit lies well inside float's range, so
      // the cast below cannot overflow.
      if (!(std::abs(d) <= 1e30)) Fail(where, std::string("'") + key + "' holds " + j[i].dump() + ", out of range");
      v[i] = static_cast<float>(d);
    }
    return v;
  }

  void ReadComponentFields(const Json& j, ComponentDesc& desc, int base, const std::string& where) const {
    for (const auto& [key, value] : j.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) Fail(where, "'enabled' must be true or false");
        desc.enabled = value.get<bool>();
        continue;
      }
      const FieldInfo* field = desc.type->FindField(key);
      if (!field) Fail(where, "component '" + desc.type->name + "' has no field '" + key + "'");
      // A later value for the same field (an override) replaces the earlier one.
      bool replaced = false;
      // Keeps at most one entry per field. An override also takes over base and file, so relative
      // paths in the new value start from the overriding file's root and messages name that file.
      for (auto& fv : desc.fields) {
        if (fv.field == field) {
          fv.value = value;
          fv.base = base;
          fv.file = file;
          replaced = true;
        }
      }
      if (!replaced) desc.fields.push_back({field, value, base, file});
    }
  }

  ComponentDesc ReadComponent(const Json& j, int base, const std::string& where) const {
    if (!j.is_object()) Fail(where, "a component must be an object with a \"type\"");
    if (!j.contains("type") || !j["type"].is_string()) Fail(where, "a component needs a \"type\" string");
    const std::string type = j["type"].get<std::string>();
    ComponentDesc desc;
    desc.file = file;
    desc.type = registry.Find(type);
    if (!desc.type) Fail(where, "unknown component type '" + type + "'");
    ReadComponentFields(j, desc, base, where + ", component '" + type + "'");
    return desc;
  }

  static void Renumber(ObjectDesc& o, int offset) {
    // Objects that are not the root of a copy hold -1 and must keep it, while the fields' bases
    // shift without exception.
    if (o.baseId >= 0) o.baseId += offset;
    for (auto& c : o.components) {
      for (auto& f : c.fields) f.base += offset;
    }
    for (auto& child : o.children) Renumber(child, offset);
  }

  static ObjectDesc* FindDesc(ObjectDesc& root, const std::string& path) {
    // Casting const away is allowed here because root came in as a non-const reference.
    return const_cast<ObjectDesc*>(engine::FindDesc(root, path));
  }

  ObjectDesc ReadObject(const Json& j, int base, const std::string& parentPath) const {
    static const std::set<std::string> kKeys = {"name",  "tag",      "active",   "position", "rotation",
                                                "scale", "components", "children", "template", "override"};
    if (!j.is_object()) Fail(parentPath.empty() ? "top level" : parentPath, "an object must be a JSON object");
    // Read leniently at first, since the place used in all later messages is made from it; a name
    // of the wrong type is refused just below.
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    const std::string where = "object '" + (parentPath.empty() ? name : parentPath + "/" + name) + "'";
    if (j.contains("name") && !j["name"].is_string()) Fail(where, "'name' must be a string");
    for (const auto& [key, value] : j.items()) {
      if (!kKeys.count(key)) Fail(where, "unknown key '" + key + "'");
    }

    ObjectDesc o;
    if (j.contains("template")) {
      if (!j["template"].is_string()) Fail(where, "'template' must be a file path");
      const Template* source = nullptr;
      try {
        source = &assets.LoadTemplate(j["template"].get<std::string>());
      } catch (const DataError& e) {
        // Wraps the inner message, so an error deep in nested templates lists each placing object
        // on the way down.
        Fail(where, std::string("in template: ") + e.what());
      }
      // A deep copy: the renumbering and overrides below leave the loaded template as it was for
      // its other users.
      o = source->roots.front();
      // Shift first, then raise the count. With baseCount 1, a template that has 2 bases gets ids
      // 1 and 2 in place of 0 and 1, the count becomes 3, and the next copy starts at 3.
      Renumber(o, out.baseCount);
      out.baseCount += source->baseCount;
      if (name.empty()) name = o.name;
    } else if (j.contains("override")) {
      Fail(where, "'override' needs a 'template'");
    }
    if (name.empty()) Fail(parentPath.empty() ? "top level" : "under '" + parentPath + "'", "an object needs a \"name\"");
    o.name = name;
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // From here on, a key that is absent keeps the value from the template, or the default when
    // there is no template.
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) Fail(where, "'tag' must be a string");
      o.tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) Fail(where, "'active' must be true or false");
      o.active = j["active"].get<bool>();
    }
    if (j.contains("position")) o.position = ReadVec3(j["position"], where, "position");
    if (j.contains("rotation")) o.rotation = ReadVec3(j["rotation"], where, "rotation");
    if (j.contains("scale")) o.scale = ReadVec3(j["scale"], where, "scale");

    // Overrides run before this file's own components and children are added, so they reach only
    // what the template brought.
    if (j.contains("override")) {
      // {"Type": {...}} for the copy's root, {"Child/Path:Type": {...}} below it.
      const Json& ov = j["override"];
      if (!ov.is_object()) Fail(where, "'override' must map component names to fields");
      for (const auto& [key, fields] : ov.items()) {
        // Splits at the last colon, so object names may contain colons: "Door:Left:Image" means
        // component Image on child "Door:Left".
        const auto colon = key.rfind(':');
        const std::string childPath = colon == std::string::npos ? "" : key.substr(0, colon);
        const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
        ObjectDesc* target = FindDesc(o, childPath);
        if (!target) Fail(where, "override names no child '" + childPath + "'");
        ComponentDesc* comp = nullptr;
        // Takes the first component of that type; a second one of the same type on the object
        // cannot be addressed.
        for (auto& c : target->components) {
          if (c.type->name == typeName) {
            comp = &c;
            break;
          }
        }
        if (!comp) Fail(where, "override names no component '" + typeName + "' on '" + (childPath.empty() ? name : childPath) + "'");
        if (!fields.is_object()) Fail(where, "override of '" + key + "' must be an object of fields");
        ReadComponentFields(fields, *comp, base, where + ", override '" + key + "'");
      }
    }
    if (j.contains("components")) {
      if (!j["components"].is_array()) Fail(where, "'components' must be an array");
      // Appended after the template's components; nothing is replaced here, even when the type is
      // already present.
      for (const auto& c : j["components"]) o.components.push_back(ReadComponent(c, base, where));
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) Fail(where, "'children' must be an array");
      for (const auto& c : j["children"]) o.children.push_back(ReadObject(c, base, path));
    }
    return o;
  }
};

// --- Building --------------------------------------------------------------------

struct BuiltComponent {
  Component* component;
  // Points into the Template being built, which therefore has to stay alive and unchanged during
  // the build.
  const ComponentDesc* desc;
  const GameObject* object;
};

// Creates an object, its components and then its children, depth first. Field values are left
// alone; the components are only listed in built, in creation order, for the later passes of
// Build.
GameObject* BuildObject(const ObjectDesc& d, Scene& scene, GameObject* parent, std::vector<GameObject*>& bases,
                        std::vector<BuiltComponent>& built, const ComponentRegistry&) {
  GameObject* o = scene.CreateObject(d.name, parent);
  o->SetTag(d.tag);
  o->SetLocalPosition(d.position);
  o->SetLocalRotation(FromEuler(d.rotation));
  o->SetLocalScale(d.scale);
  if (!d.active) o->SetActive(false);
  // Base ids are below baseCount by construction, which is the size Build gave this vector.
  if (d.baseId >= 0) bases[static_cast<std::size_t>(d.baseId)] = o;
  for (const auto& c : d.components) {
    Component* comp = o->Attach(c.type->make());
    if (!c.enabled) comp->SetEnabled(false);
    built.push_back({comp, &c, o});
  }
  for (const auto& child : d.children) BuildObject(child, scene, o, bases, built, {});
  return o;
}

// Runs in passes over the whole tree, so every object and component exists before the first field
// is read, whatever their order in the file. Returns the new roots, or nothing for a dry run.
std::vector<GameObject*> Build(const Template& source, Scene& scene, GameObject* parent, bool dryRun) {
  Runtime& runtime = scene.runtime();
  BuildContext ctx(runtime, scene, source.file);
  ctx.SetDryRun(dryRun);
  // Indexed by base id. Slot 0 stays null for a scene, whose roots do not get id 0, which is why
  // the roots are handed to the context as well.
  std::vector<GameObject*> bases(static_cast<std::size_t>(source.baseCount), nullptr);
  std::vector<GameObject*> roots;
  std::vector<BuiltComponent> built;
  built.reserve(64);
  scene.BeginBuild();
  try {
    for (const auto& r : source.roots) roots.push_back(BuildObject(r, scene, parent, bases, built, runtime.registry()));
    ctx.SetBases(&bases, &roots);
    for (const auto& b : built) {
      for (const auto& fv : b.desc->fields) {
        // Set anew for each value, because neighbouring fields of one component can come from
        // different files and start from different bases.
        ctx.SetPlace({b.object, &b.desc->type->name, &fv.field->name, {}, &fv.file});
        ctx.SetBase(fv.base);
        fv.field->read(*b.component, fv.value, ctx);
      }
    }
    // Needs all fields read, and comes before the child lookups and checks, so those work on
    // components whose fields are filled in.
    ctx.ResolveDeferred();
    for (const auto& b : built) {
      for (const auto& child : b.desc->type->children) {
        ctx.SetPlace({b.object, &b.desc->type->name, &child.name, {}, &b.desc->file});
        child.find(*b.component, *b.object, ctx);
      }
    }
    for (const auto& b : built) {
      for (const auto& check : b.desc->type->checks) {
        ctx.SetPlace({b.object, &b.desc->type->name, nullptr, {}, &b.desc->file});
        check(*b.component, ctx);
      }
    }
  } catch (...) {
    // Nothing half-built stays behind.
    for (GameObject* r : roots) scene.DestroyImmediate(r);
    // Each way out of Build closes the BeginBuild above exactly once; the failed and dry runs hand
    // over no roots.
    scene.EndBuild({});
    throw;
  }
  if (dryRun) {
    for (GameObject* r : roots) scene.DestroyImmediate(r);
    scene.EndBuild({});
    return {};
  }
  scene.EndBuild(roots);
  return roots;
}

}  // namespace

std::unique_ptr<Template> ParseTemplate(const Json& doc, const std::string& file, AssetLibrary& assets,
                                        const ComponentRegistry& registry) {
  auto t = std::make_unique<Template>();
  t->file = file;
  Parser p{file, assets, registry, *t};
  t->roots.push_back(p.ReadObject(doc, 0, ""));
  // Values written in this file carry base 0, so its root must be object 0; Renumber later shifts
  // both together when the template is placed elsewhere.
  t->roots.front().baseId = 0;
  return t;
}

std::unique_ptr<Template> ParseScene(const Json& doc, const std::string& file, AssetLibrary& assets,
                                     const ComponentRegistry& registry) {
  auto t = std::make_unique<Template>();
  t->file = file;
  t->isScene = true;
  // One parser serves all root objects, so base ids of template copies stay unique across the
  // whole scene.
  Parser p{file, assets, registry, *t};
  // Checked before the loop, which relies on having keys to go through.
  if (!doc.is_object()) p.Fail("top level", "a scene file must be an object");
  for (const auto& [key, value] : doc.items()) {
    if (key != "scene" && key != "objects" && key != "sky") p.Fail("top level", "unknown key '" + key + "'");
  }
  if (!doc.contains("scene") || !doc["scene"].is_string()) p.Fail("top level", "a scene needs a \"scene\" name");
  t->sceneName = doc["scene"].get<std::string>();
  if (doc.contains("sky")) {
    if (!doc["sky"].is_string()) p.Fail("top level", "'sky' must name a material");
    t->hasSky = true;
    t->sky = assets.FindMaterial(doc["sky"].get<std::string>());
  }
  if (!doc.contains("objects") || !doc["objects"].is_array()) p.Fail("top level", "a scene needs an \"objects\" array");
  for (const auto& o : doc["objects"]) t->roots.push_back(p.ReadObject(o, 0, ""));
  return t;
}

// Walks down one name at a time, taking the first child that matches. For "A/B" it looks for A,
// then for B below it; "A/" gives the same result as "A".
const ObjectDesc* FindDesc(const ObjectDesc& root, std::string_view path) {
  const ObjectDesc* at = &root;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // Without a slash, part is the whole remainder, and the emptied path ends the loop after this
    // step.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const ObjectDesc* next = nullptr;
    for (const auto& child : at->children) {
      if (child.name == part) {
        next = &child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

bool HasComponent(const ObjectDesc& object, std::string_view type) {
  for (const auto& c : object.components) {
    if (c.type->name == type) return true;
  }
  return false;
}

// A component of the right type that does not set the field does not end the search; a later one
// of that type may. The pointer leads into the description and lasts only as long as the value
// there.
const nlohmann::json* FieldValueOf(const ObjectDesc& object, std::string_view type, std::string_view field) {
  for (const auto& c : object.components) {
    if (c.type->name != type) continue;
    for (const FieldValue& value : c.fields) {
      if (value.field->name == field) return &value.value;
    }
  }
  return nullptr;
}

GameObject* BuildCopy(const Template& source, Scene& scene, GameObject* parent) {
  auto roots = Build(source, scene, parent, false);
  // A template has one root, so the first is the whole copy.
  return roots.empty() ? nullptr : roots.front();
}

void BuildScene(const Template& source, Scene& scene) {
  // Sky and file are set before the objects, so they are already in place when the components read
  // their fields.
  if (source.hasSky) scene.SetSky(source.sky);
  scene.SetFile(source.file);
  Build(source, scene, nullptr, false);
}

// The empty result is dropped; a failed check shows itself only as the exception that Build passes
// on.
void CheckTemplate(const Template& source, Scene& scratch) { Build(source, scratch, nullptr, true); }

}  // namespace engine
