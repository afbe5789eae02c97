#pragma once
// What field readers see while a scene or a template copy is being built:
// where they are (for error messages), and how to reach other objects and
// assets. References are resolved after every object of the file exists.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/material.h"
#include "engine/object.h"

namespace engine {

class AssetLibrary;
class Runtime;
class Scene;
class Template;
struct AudioClip;

class BuildContext {
 public:
  using ObjectFix = std::function<void(GameObject*, BuildContext&)>;

  BuildContext(Runtime& runtime, Scene& scene, std::string file);

  Runtime& runtime() const { return *runtime_; }
  AssetLibrary& assets() const;
  Scene& scene() const { return *scene_; }
  const std::string& File() const { return file_; }

  // Throws a DataError naming the file, the object, the component and the field.
  [[noreturn]] void Fail(const std::string& message) const;

  // Resolves `path` once every object of the file exists and then calls `fix`.
  void DeferObject(std::string path, ObjectFix fix);
  const Template* LoadTemplate(const std::string& path);
  const AudioClip* Clip(const std::string& name);
  Material ReadMaterial(const nlohmann::json& j);
  std::string TypeName(std::type_index type) const;

  // The child at `path` below `self`, or a data error naming the path; for
  // a component pointer, the child's first component of that type.
  GameObject& NeedChild(const GameObject& self, const std::string& path) const;
  void NeedChild(const GameObject& self, const std::string& path, GameObject*& out) const { out = &NeedChild(self, path); }
  template <class T>
  void NeedChild(const GameObject& self, const std::string& path, T*& out) const {
    GameObject& child = NeedChild(self, path);
    out = child.GetComponent<T>();
    if (!out) Fail("the child '" + path + "' has no " + TypeName(typeid(T)));
  }

  void PushIndex(std::size_t index) { indices_.push_back(index); }
  void PopIndex() { indices_.pop_back(); }

  // --- Used by the loader ---------------------------------------------------
  // Where the reader is; kept as pointers so that setting it costs nothing
  // (the texts are only made when a message is).
  struct Place {
    const GameObject* object = nullptr;
    const std::string* component = nullptr;
    const std::string* field = nullptr;
    std::string name;  // instead of an object, e.g. a material's name
    // The file that wrote the component or the value, when it is a template
    // placed in the file being built: a message names both.
    const std::string* writtenIn = nullptr;
  };
  void SetPlace(Place place) { place_ = std::move(place); indices_.clear(); }
  // Roots for relative paths: `base` objects by base id (see loader.h).
  void SetBases(std::vector<GameObject*>* bases, std::vector<GameObject*>* fileRoots) {
    bases_ = bases;
    fileRoots_ = fileRoots;
  }
  void SetBase(int base) { base_ = base; }
  // In a dry run (checking a template when it is loaded) references into the
  // scene cannot be checked and are skipped.
  void SetDryRun(bool dry) { dryRun_ = dry; }
  bool DryRun() const { return dryRun_; }
  void ResolveDeferred();

 private:
  struct Deferred {
    Place place;
    std::vector<std::size_t> indices;
    int base;
    std::string path;
    ObjectFix fix;
  };
  // The copy's objects by (parent, name): built once per copy, before the
  // first reference is resolved, so that resolving costs the same however
  // many siblings an object has.
  struct ChildKey {
    const GameObject* parent;  // nullptr: the file's roots
    std::string_view name;
    bool operator==(const ChildKey& o) const { return parent == o.parent && name == o.name; }
  };
  struct ChildKeyHash {
    size_t operator()(const ChildKey& k) const;
  };
  void IndexCopy();
  template <class List>
  GameObject* Step(const GameObject* parent, bool indexed, const List& candidates, std::string_view part,
                   const std::string& full) const;
  template <class List>
  GameObject* Follow(const GameObject* parent, bool indexed, const List& candidates, std::string_view path,
                     const std::string& full) const;
  GameObject* Resolve(const std::string& path, int base) const;
  std::string Where() const;

  Runtime* runtime_;
  Scene* scene_;
  std::string file_;
  Place place_;
  std::vector<std::size_t> indices_;
  int base_ = 0;
  std::vector<GameObject*>* bases_ = nullptr;
  std::vector<GameObject*>* fileRoots_ = nullptr;
  bool dryRun_ = false;
  std::vector<Deferred> deferred_;
  bool indexed_ = false;
  std::unordered_map<ChildKey, GameObject*, ChildKeyHash> children_;  // nullptr: more than one of that name
  std::unordered_set<const GameObject*> indexedParents_;
};

}  // namespace engine
