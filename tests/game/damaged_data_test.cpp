// A sweep of damaged data files: every field of every component in the
// Gadgets scene and the templates it places (every gadget kind) is left out,
// and then given a value of no kind any field takes. The scene either still
// loads, or is refused with a message that names the damaged file: never a
// crash, and never a message that sends the player to the wrong file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data_error.h"
#include "fish_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJsonFile(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// The templates a file places, directly or through others.
void CollectTemplates(const fs::path& assets, const json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    if (const auto t = j.find("template"); t != j.end() && t->is_string() && out.insert(t->get<std::string>()).second) {
      CollectTemplates(assets, ReadJsonFile(assets / t->get<std::string>()), out);
    }
    for (const auto& [key, value] : j.items()) CollectTemplates(assets, value, out);
  } else if (j.is_array()) {
    for (const auto& value : j) CollectTemplates(assets, value, out);
  }
}

// Calls `visit` with each component object of a scene or template file.
void ForEachComponent(json& j, const std::function<void(json&)>& visit) {
  if (j.is_object()) {
    if (const auto c = j.find("components"); c != j.end() && c->is_array()) {
      for (json& component : *c) visit(component);
    }
    for (auto& [key, value] : j.items()) {
      if (key == "objects" || key == "children") ForEachComponent(value, visit);
    }
  } else if (j.is_array()) {
    for (json& value : j) ForEachComponent(value, visit);
  }
}

TEST(DamagedData, EveryRefusalNamesTheDamagedFile) {
  const fs::path assets = fs::temp_directory_path() / ("leapfin-damaged-" + std::to_string(::getpid()));
  fs::remove_all(assets);
  fs::copy(LEAPFIN_ASSET_DIR, assets, fs::copy_options::recursive);
  std::set<std::string> files = {"scenes/Gadgets.json"};
  CollectTemplates(assets, ReadJsonFile(assets / "scenes/Gadgets.json"), files);
  ASSERT_GT(files.size(), 10u);

  int cases = 0, refused = 0;
  for (const std::string& file : files) {
    const json original = ReadJsonFile(assets / file);
    // Each damage is a (component, field, how) to apply to a fresh copy.
    std::size_t componentCount = 0;
    json probe = original;
    ForEachComponent(probe, [&](json&) { ++componentCount; });
    for (std::size_t which = 0; which < componentCount; ++which) {
      std::vector<std::string> keys;
      std::size_t at = 0;
      ForEachComponent(probe, [&](json& c) {
        if (at++ != which) return;
        for (const auto& [key, value] : c.items()) {
          if (key != "type") keys.push_back(key);
        }
      });
      for (const std::string& key : keys) {
        for (const bool dropped : {true, false}) {
          json damaged = original;
          std::size_t n = 0;
          std::string type;
          ForEachComponent(damaged, [&](json& c) {
            if (n++ != which) return;
            type = c["type"].get<std::string>();
            if (dropped) c.erase(key);
            else c[key] = json{{"damaged", true}};
          });
          std::ofstream(assets / file) << damaged.dump(1);
          ++cases;
          SCOPED_TRACE(file + ": " + type + "." + key + (dropped ? " left out" : " of no kind"));
          fish_testing::FishWorld world(assets.string());
          try {
            world.runtime->LoadScene("Gadgets");
          } catch (const engine::DataError& e) {
            ++refused;
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
          }
        }
      }
    }
    std::ofstream(assets / file) << original.dump(1);
  }
  fs::remove_all(assets);
  // The sweep reached every field, and most damages are refused.
  EXPECT_GT(cases, 400);
  EXPECT_GT(refused, cases / 2);
}

}  // namespace
