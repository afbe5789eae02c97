// Making, starting and destroying a copy of a level-sized template: 200, 800
// and 3,200 objects with renderers, trigger volumes, sounds and references
// between them. The cost per object should not grow with the size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/engine_components.h"
#include "engine/loader.h"
#include "engine/render.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/runtime.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A level object that knows another one, as jumpers know their successors.
class Link : public engine::Component {
 public:
  engine::GameObject* next = nullptr;
  engine::Renderer* look = nullptr;
};

Json Leaf(const std::string& name, const std::string& next) {
  return {{"name", name},
          {"position", {1, 2, 0}},
          {"components",
           {{{"type", "Renderer"}, {"shape", "jumper"}, {"materials", {{{"color", "#2ec4b6"}}}}},
            {{"type", "Collider2D"}},
            {{"type", "Link"}, {"next", next}, {"look", next}}}}};
}

// 1 root + groups of (1 + 9 leaves) + 9 leaves: 200 objects are 19 groups.
Json LevelTemplate(int objects) {
  const int groups = (objects - 10) / 10;
  Json root = {{"name", "Level"}, {"components", {{{"type", "AudioSource"}, {"clip", "jump"}}}}, {"children", Json::array()}};
  for (int g = 0; g < groups; ++g) {
    const std::string group = "Group " + std::to_string(g);
    Json node = {{"name", group}, {"components", {{{"type", "Renderer"}, {"shape", "box"}}}}, {"children", Json::array()}};
    for (int i = 0; i < 9; ++i) {
      // Each leaf points at a leaf of the next group, by a path from the root.
      node["children"].push_back(
          Leaf("Leaf " + std::to_string(i), "Group " + std::to_string((g + 1) % groups) + "/Leaf " + std::to_string(i)));
    }
    root["children"].push_back(node);
  }
  for (int i = 0; i < 9; ++i) root["children"].push_back(Leaf("Loose " + std::to_string(i), "Group 0/Leaf 0"));
  return root;
}

void BM_TemplateCopy(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("leapfin-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir / "templates");
  std::ofstream(dir / "templates/level.json") << LevelTemplate(static_cast<int>(state.range(0))).dump(1);

  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  registry.Add<Link>("Link").Field("next", &Link::next).Field("look", &Link::look);
  {
    engine::Runtime runtime({dir.string(), "", 1}, registry);
    engine::Scene& scene = runtime.scene();
    const engine::Template& level = runtime.assets().LoadTemplate("templates/level.json");
    std::size_t objects = 0;
    for (auto _ : state) {
      engine::GameObject* copy = scene.Instantiate(level);
      benchmark::DoNotOptimize(copy);
      // As at a level change: the copy has started before it goes.
      scene.RunFirstActivations();
      scene.DestroyImmediate(copy);
      scene.EndFrame();  // where the scene lets go of the destroyed components
    }
    engine::GameObject* probe = scene.Instantiate(level);
    scene.ForEachObject([&](engine::GameObject&) { ++objects; });
    scene.DestroyImmediate(probe);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(objects) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_TemplateCopy)->Arg(200)->Arg(800)->Arg(3200)->Unit(benchmark::kMicrosecond);

}  // namespace
