/*
 * Reads values from data files and ties them to scene objects, keeping track of the current place
 * so that Fail can throw a DataError that names it. References to objects are queued by
 * DeferObject and looked up later by ResolveDeferred, once the objects they name can exist. That
 * call indexes the copy's objects, then Resolve picks a starting point and Follow takes the path
 * one Step at a time. The readers at the end share the same error reporting through the context
 * they are given.
 */
#include "engine/build_context.h"

#include "engine/assets.h"
#include "engine/data_error.h"
#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

BuildContext::BuildContext(Runtime& runtime, Scene& scene, std::string file)
    : runtime_(&runtime), scene_(&scene), file_(std::move(file)) {}

AssetLibrary& BuildContext::assets() const { return runtime_->assets(); }

std::string BuildContext::Where() const {
  std::string where = file_ + ": " + (place_.object ? "object '" + place_.object->Path() + "'" : "'" + place_.name + "'");
  if (place_.writtenIn && !place_.writtenIn->empty() && *place_.writtenIn != file_) where += " (written in " + *place_.writtenIn + ")";
  if (place_.component && !place_.component->empty()) where += ", component '" + *place_.component + "'";
  if (place_.field && !place_.field->empty()) {
    where += ", field '" + *place_.field;
    // Indices follow the field name: field "points" with indices 2 and 0 reads 'points[2][0]'.
    for (std::size_t i : indices_) where += "[" + std::to_string(i) + "]";
    where += "'";
  }
  return where;
}

void BuildContext::Fail(const std::string& message) const { throw DataError(Where() + ": " + message); }

void BuildContext::DeferObject(std::string path, ObjectFix fix) {
  // The place and indices are copied because reading moves on before the path is resolved, and an
  // error must still name the field that held it.
  deferred_.push_back({place_, indices_, base_, std::move(path), std::move(fix)});
}

namespace {
// These overloads let Step scan lists of raw and of owning pointers with the same code.
GameObject* Raw(GameObject* o) { return o; }
GameObject* Raw(const std::unique_ptr<GameObject>& o) { return o.get(); }
}  // namespace

size_t BuildContext::ChildKeyHash::operator()(const ChildKey& k) const {
  return std::hash<const void*>()(k.parent) ^ (std::hash<std::string_view>()(k.name) * 0x9e3779b97f4a7c15ull);
}

void BuildContext::IndexCopy() {
  // The index is built once, so objects added or renamed afterwards are not picked up. Destroyed
  // objects are left out together with everything below them.
  if (indexed_) return;
  indexed_ = true;
  std::vector<GameObject*> stack;
  auto add = [&](const GameObject* parent, GameObject* child) {
    if (child->IsDestroyed()) return;
    auto [it, added] = children_.try_emplace(ChildKey{parent, child->Name()}, child);
    // With two children "Lamp" under "Hall", the entry turns null and "Hall/Lamp" fails as
    // ambiguous. Both are still walked, so paths that start at either one work.
    if (!added) it->second = nullptr;  // a second one of that name: a path through it is ambiguous
    stack.push_back(child);
  };
  if (fileRoots_) {
    for (GameObject* root : *fileRoots_) add(nullptr, root);
  }
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Marks the object even when it has no children, so a missing name below it fails at once
    // without a scan.
    indexedParents_.insert(o);
    for (const auto& child : o->Children()) add(o, child.get());
  }
}

template <class List>
GameObject* BuildContext::Step(const GameObject* parent, bool indexed, const List& candidates, std::string_view part,
                               const std::string& full) const {
  auto ambiguous = [&] {
    Fail("path '" + full + "' is ambiguous: more than one object is named '" + std::string(part) + "' there");
  };
  if (indexed) {
    const auto found = children_.find(ChildKey{parent, part});
    if (found == children_.end()) Fail("no object at path '" + full + "'");
    if (!found->second) ambiguous();
    return found->second;
  }
  GameObject* found = nullptr;
  for (const auto& entry : candidates) {
    GameObject* c = Raw(entry);
    if (c->IsDestroyed() || c->Name() != part) continue;
    // Fail throws, so a second match ends the search here; the scan must run to the end of the
    // list to notice one.
    if (found) ambiguous();
    found = c;
  }
  if (!found) Fail("no object at path '" + full + "'");
  return found;
}

// Follows `path` below the candidates (the children of `parent`, or the
// file's roots when `parent` is null); every step must name exactly one
// object. Steps among the copy's own objects are lookups in its index.
template <class List>
GameObject* BuildContext::Follow(const GameObject* parent, bool indexed, const List& candidates, std::string_view path,
                                 const std::string& full) const {
  auto slash = path.find('/');
  GameObject* at = Step(parent, indexed, candidates, path.substr(0, slash), full);
  // For "Hall/Lamp" the first step takes "Hall", then path becomes "Lamp", slash becomes npos and
  // the loop ends after that step. An empty part, as in "Hall//Lamp", looks for an object with an
  // empty name.
  while (slash != std::string_view::npos) {
    path = path.substr(slash + 1);
    slash = path.find('/');
    // Whether to use the index is decided anew for each parent, since a path from the scene's
    // roots can pass into the copy.
    at = Step(at, indexedParents_.count(at) > 0, at->Children(), path.substr(0, slash), full);
  }
  return at;
}

GameObject* BuildContext::Resolve(const std::string& path, int base) const {
  if (!path.empty() && path.front() == '/') {
    return Follow(nullptr, false, scene_->Roots(), std::string_view(path).substr(1), path);
  }
  // A base that is negative or past the end means no base object, and the path then starts at the
  // file's roots. With a base, an empty path or "." names the base object itself.
  GameObject* from = bases_ && base >= 0 && static_cast<std::size_t>(base) < bases_->size() ? (*bases_)[static_cast<std::size_t>(base)] : nullptr;
  if (from) {
    if (path.empty() || path == ".") return from;
    return Follow(from, indexedParents_.count(from) > 0, from->Children(), path, path);
  }
  if (path.empty()) Fail("an empty path names no object in a scene file");
  // Passing true for indexed relies on IndexCopy having run, which ResolveDeferred sees to.
  return Follow(nullptr, fileRoots_ != nullptr, fileRoots_ ? *fileRoots_ : std::vector<GameObject*>{}, path, path);
}

void BuildContext::ResolveDeferred() {
  if (!deferred_.empty()) IndexCopy();
  // Each entry's place is restored first, so errors from the lookup or from the fix name the right
  // field. A fix must not call DeferObject, which would grow the list while it is being walked.
  for (auto& d : deferred_) {
    place_ = d.place;
    indices_ = d.indices;
    // In a dry run, paths from the scene's roots are neither looked up nor passed to their fix;
    // relative ones still are.
    if (dryRun_ && !d.path.empty() && d.path.front() == '/') continue;
    GameObject* o = Resolve(d.path, d.base);
    d.fix(o, *this);
  }
  deferred_.clear();
}

const Template* BuildContext::LoadTemplate(const std::string& path) {
  try {
    return &runtime_->assets().LoadTemplate(path);
  } catch (const DataError& e) {
    // Puts the place that asked for the template in front of the library's own message.
    Fail(e.what());
  }
}

const AudioClip* BuildContext::Clip(const std::string& name) {
  const AudioClip* clip = runtime_->assets().Clip(name);
  if (!clip) Fail("unknown sound clip '" + name + "'");
  return clip;
}

Material BuildContext::ReadMaterial(const nlohmann::json& j) {
  if (j.is_string()) {
    try {
      return runtime_->assets().FindMaterial(j.get<std::string>());
    } catch (const DataError& e) {
      Fail(e.what());
    }
  }
  if (!j.is_object()) Fail("expected a material name or {\"color\": ...}, found " + j.dump());
  Material m;
  for (const auto& [key, value] : j.items()) {
    // A name that is not a string falls through to the last branch and is reported as an unknown
    // key.
    if (key == "name" && value.is_string()) {
      m.name = value.get<std::string>();
    } else if (key == "color") {
      m.color = ReadColor(value, *this);
    } else if (key == "color2") {
      m.color2 = ReadColor(value, *this);
    } else {
      Fail("unknown material key '" + key + "'");
    }
  }
  return m;
}

std::string BuildContext::TypeName(std::type_index type) const { return runtime_->registry().NameOf(type); }

GameObject& BuildContext::NeedChild(const GameObject& self, const std::string& path) const {
  GameObject* child = path.empty() ? nullptr : self.Find(path);
  if (!child) Fail("needs a child '" + path + "'");
  return *child;
}

// --- Shared readers -------------------------------------------------------------

void ReadFloats(const Json& j, float* out, std::size_t count, BuildContext& ctx) {
  if (!j.is_array() || j.size() != count) ctx.Fail("expected an array of " + std::to_string(count) + " numbers, found " + j.dump());
  for (std::size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) ctx.Fail("expected an array of " + std::to_string(count) + " numbers, found " + j.dump());
    // The index is pushed just around ReadReal, so an error there names the element, such as
    // 'position[2]'.
    ctx.PushIndex(i);
    out[i] = ReadReal<float>(j[i], ctx);
    ctx.PopIndex();
  }
}

Color ReadColor(const Json& j, BuildContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    auto hex = [&](std::size_t at) {
      const std::string byte = s.substr(at, 2);
      char* end = nullptr;
      const long v = std::strtol(byte.c_str(), &end, 16);
      if (!end || *end != '\0') ctx.Fail("bad colour " + j.dump());
      return static_cast<float>(v) / 255.0f;
    };
    // The length is settled before hex runs, so each substr gets two characters. "#ff8000" gives
    // 255, 128 and 0, that is 1, about 0.5 and 0, with alpha 1.
    if (s.size() != 7 && s.size() != 9) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + j.dump());
    if (s[0] != '#') ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + j.dump());
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Starting from ones leaves alpha at 1 when just three channels are given.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) ctx.Fail("expected colour channels as numbers, found " + j.dump());
      c[i] = ReadReal<float>(j[i], ctx);
    }
    return {c[0], c[1], c[2], c[3]};
  }
  ctx.Fail("expected a colour [r, g, b, a] or \"#rrggbbaa\", found " + j.dump());
}

}  // namespace engine
