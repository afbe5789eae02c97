#pragma once
// The asset folder: templates, scenes, materials, sound clips and other data
// files, each read and checked once and then kept.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data_error.h"
#include "engine/material.h"

namespace engine {

class Runtime;
class Template;

struct AudioClip {
  std::string name;
};

class AssetLibrary {
 public:
  AssetLibrary(Runtime& runtime, std::string root);
  ~AssetLibrary();

  const std::string& Root() const { return root_; }
  // Full path of a file below the asset folder. Paths from data may not leave
  // the folder: absolute paths and ".." are refused.
  std::string PathOf(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  // Reads a JSON file; syntax errors name the file, line and column.
  nlohmann::json ReadJson(const std::string& relative) const;

  // A template, parsed and checked on first use.
  const Template& LoadTemplate(const std::string& relative);
  // A scene file ("scenes/<name>.json"), parsed on every call.
  std::unique_ptr<Template> LoadScene(const std::string& name);

  const AudioClip* Clip(const std::string& name);
  Material FindMaterial(const std::string& name);

  // Any other kind of data: A must offer `static A FromJson(const nlohmann::json&, const std::string& file)`.
  template <class A>
  const A& Load(const std::string& relative) {
    const void* value = LoadOther(typeid(A).name(), relative, [](const nlohmann::json& doc, const std::string& file) {
      return std::shared_ptr<void>(std::make_shared<A>(A::FromJson(doc, file)));
    });
    return *static_cast<const A*>(value);
  }

 private:
  // The kept value of a kind of data for a file, read with `make` the first
  // time: the JSON stays in assets.cpp, so the many files that include this
  // one do not compile the JSON library.
  using MakeOther = std::shared_ptr<void> (*)(const nlohmann::json& doc, const std::string& file);
  const void* LoadOther(const char* kind, const std::string& relative, MakeOther make);
  void LoadLists();

  Runtime* runtime_;
  std::string root_;
  // root_ with its links resolved, made once: resolving it for every file
  // took a tenth of the page's first frame.
  mutable std::optional<std::filesystem::path> realRoot_;
  bool listsLoaded_ = false;
  std::map<std::string, std::unique_ptr<Template>> templates_;
  std::vector<std::string> loading_;  // templates being read, outermost first
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  bool clipListed_ = false;
  std::map<std::string, Material> materials_;
  std::map<std::string, std::shared_ptr<void>> other_;
};

}  // namespace engine
