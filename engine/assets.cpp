/*
 * Turns files below one root folder into kept engine data, so a repeated request for a template,
 * clip or other value does not read its file again. PathOf vets each path before Exists or
 * ReadJson touches the disk. Templates are parsed, stored and then checked, with loading_ tracking
 * those being parsed. Clips and materials come from two optional list files, which LoadLists reads
 * at the first request for either.
 */
#include "engine/assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/build_context.h"
#include "engine/file_read.h"
#include "engine/json_read.h"
#include "engine/loader.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

namespace fs = std::filesystem;

AssetLibrary::AssetLibrary(Runtime& runtime, std::string root) : runtime_(&runtime), root_(std::move(root)) {}
AssetLibrary::~AssetLibrary() = default;

std::string AssetLibrary::PathOf(const std::string& relative) const {
  const fs::path p(relative);
  if (relative.empty() || p.is_absolute()) throw DataError("asset path '" + relative + "' must be relative to the asset folder");
  // Only whole components equal to ".." are refused: "a..b.json" passes, while "x/../y.json" fails
  // although it would end up inside the folder.
  for (const auto& part : p) {
    if (part == "..") throw DataError("asset path '" + relative + "' may not leave the asset folder");
  }
  const std::string full = root_ + "/" + relative;
  // A symbolic link may not lead out of the folder either.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(full, ec))) {
    const fs::path real = fs::weakly_canonical(full, ec);
    if (!realRoot_ && !ec) {
      fs::path base = fs::weakly_canonical(root_, ec);
      if (!ec) realRoot_ = std::move(base);
    }
    const fs::path base = realRoot_.value_or(fs::path());
    // Compares whole components: with the root /data/assets, /data/assets2/a.json differs at
    // assets2 and is refused, where a string prefix test would accept it. If either path could not
    // be resolved, ec is still set and the path is refused, so an empty base does not count as a
    // match.
    const auto [end, _] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (ec || end != base.end()) throw DataError("asset path '" + relative + "' leads out of the asset folder");
  }
  return full;
}

bool AssetLibrary::Exists(const std::string& relative) const {
  std::error_code ec;
  return fs::exists(PathOf(relative), ec);
}

nlohmann::json AssetLibrary::ReadJson(const std::string& relative) const {
  std::string text;
  if (const std::string error = ReadDataFile(PathOf(relative), text); !error.empty()) throw DataError(relative + ": " + error);
  return ParseJson(text, relative);
}

const void* AssetLibrary::LoadOther(const char* kind, const std::string& relative, MakeOther make) {
  // The kind is part of the key, so one file loaded as two types gives two values. If make throws,
  // nothing is stored.
  const std::string key = std::string(kind) + ":" + relative;
  auto it = other_.find(key);
  if (it == other_.end()) it = other_.emplace(key, make(ReadJson(relative), relative)).first;
  return it->second.get();
}

const Template& AssetLibrary::LoadTemplate(const std::string& relative) {
  auto it = templates_.find(relative);
  if (it != templates_.end()) return *it->second;
  // A template that places a copy of itself, directly or through others,
  // would be read for ever.
  if (std::find(loading_.begin(), loading_.end(), relative) != loading_.end()) {
    std::string chain;
    // If a places b and b places a, the message ends in "a -> b -> a".
    for (auto at = std::find(loading_.begin(), loading_.end(), relative); at != loading_.end(); ++at) chain += *at + " -> ";
    throw DataError(relative + ": the template contains itself: " + chain + relative);
  }
  loading_.push_back(relative);
  std::unique_ptr<Template> t;
  try {
    t = ParseTemplate(ReadJson(relative), relative, *this, runtime_->registry());
  } catch (...) {
    loading_.pop_back();
    throw;
  }
  loading_.pop_back();
  const Template& ref = *t;
  // Stored before the check, so a request for the same path during it gets this template instead
  // of parsing it again. Moving the unique_ptr leaves the Template in place, so ref stays valid.
  templates_[relative] = std::move(t);
  try {
    Scene scratch(*runtime_, "check");
    CheckTemplate(ref, scratch);
  } catch (...) {
    templates_.erase(relative);
    throw;
  }
  return ref;
}

std::unique_ptr<Template> AssetLibrary::LoadScene(const std::string& name) {
  const std::string relative = "scenes/" + name + ".json";
  return ParseScene(ReadJson(relative), relative, *this, runtime_->registry());
}

void AssetLibrary::LoadLists() {
  if (listsLoaded_) return;
  // Set before reading, because a material given as a string leads through ReadMaterial and
  // FindMaterial back here and would recurse for ever. Such an entry finds just the materials
  // stored so far.
  listsLoaded_ = true;
  if (Exists("audio/clips.json")) {
    const auto doc = ReadJson("audio/clips.json");
    if (!doc.is_array()) throw DataError("audio/clips.json: must be an array of clip names");
    for (const auto& n : doc) {
      if (!n.is_string()) throw DataError("audio/clips.json: clip names must be strings");
      clips_[n.get<std::string>()] = std::make_unique<AudioClip>(AudioClip{n.get<std::string>()});
    }
    clipListed_ = true;
  }
  if (Exists("materials.json")) {
    const auto doc = ReadJson("materials.json");
    if (!doc.is_object()) throw DataError("materials.json: must map names to materials");
    for (const auto& [name, m] : doc.items()) {
      Scene scratch(*runtime_, "materials");
      BuildContext ctx(*runtime_, scratch, "materials.json");
      ctx.SetPlace({nullptr, nullptr, nullptr, name});
      Material mat = ctx.ReadMaterial(m);
      // The key wins over a name given inside the entry or copied from another material.
      mat.name = name;
      materials_[name] = mat;
    }
  }
}

const AudioClip* AssetLibrary::Clip(const std::string& name) {
  LoadLists();
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
  if (clipListed_) return nullptr;
  // Without a clip list every name is a clip (tests, small samples).
  return (clips_[name] = std::make_unique<AudioClip>(AudioClip{name})).get();
}

Material AssetLibrary::FindMaterial(const std::string& name) {
  LoadLists();
  auto it = materials_.find(name);
  if (it == materials_.end()) throw DataError("unknown material '" + name + "' (materials.json)");
  return it->second;
}

}  // namespace engine
