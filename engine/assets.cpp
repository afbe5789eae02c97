#include "engine/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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
  for (const auto& part : p) {
    if (part == "..") throw DataError("asset path '" + relative + "' may not leave the asset folder");
  }
  return root_ + "/" + relative;
}

bool AssetLibrary::Exists(const std::string& relative) const {
  std::error_code ec;
  return fs::exists(PathOf(relative), ec);
}

nlohmann::json AssetLibrary::ReadJson(const std::string& relative) const {
  const std::string path = PathOf(relative);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(relative + ": cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column a person can go to.
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw DataError(relative + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                    ": not valid JSON");
  }
}

const Template& AssetLibrary::LoadTemplate(const std::string& relative) {
  auto it = templates_.find(relative);
  if (it != templates_.end()) return *it->second;
  auto t = ParseTemplate(ReadJson(relative), relative, *this, runtime_->registry());
  const Template& ref = *t;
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
