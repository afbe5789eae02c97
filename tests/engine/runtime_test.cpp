/*
 * Checks the runtime's frame loop and the services it holds. Counting components show how fixed
 * physics ticks relate to frames, a scene file written to a temporary folder is loaded over
 * several frames, and a stored value must outlive the runtime that set it. The random generator is
 * tested alone for repeatability, range limits and even spread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime.h"
#include "probe.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Counter : public Component {
 public:
  int physics = 0, ticks = 0;
  void PhysicsTick() override { ++physics; }
  void Tick() override { ++ticks; }
};

TEST(Runtime, PhysicsTicksOnAFixedStepOfGameTime) {
  ComponentRegistry registry;
  Runtime rt(RuntimeOptions{".", "", 1}, registry);
  auto* c = rt.scene().CreateObject("C")->AddComponent<Counter>();
  // A frame of 1/60 s is shorter than the 0.02 s physics step, so with 50 physics ticks in 60
  // frames, at least ten frames have none.
  for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
  EXPECT_EQ(c->physics, 50);  // one second of 0.02 s steps
  EXPECT_EQ(c->ticks, 60);
  rt.clock().SetTimeScale(0);
  for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
  EXPECT_EQ(c->physics, 50);  // paused: no physics
  EXPECT_EQ(c->ticks, 120);   // but frames still run
  EXPECT_FLOAT_EQ(rt.clock().Now(), 1.0f);
  EXPECT_FLOAT_EQ(rt.clock().UnscaledNow(), 2.0f);
  EXPECT_EQ(rt.clock().FrameCount(), 120);
}

TEST(Runtime, AsyncSceneLoadReportsProgressOverFramesThenReplacesTheScene) {
  const fs::path dir = fs::temp_directory_path() / "leapfin-runtime-async";
  fs::create_directories(dir / "scenes");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // load begins. The scene names the type "Probe", which is why that component is registered
  // below.
  std::ofstream(dir / "scenes/Next.json") << R"({"scene": "Next", "objects": [{"name": "New", "components": [{"type": "Probe"}]}]})";
  ComponentRegistry registry;
  testing_support::Probe::Register(registry);
  Runtime rt(RuntimeOptions{dir.string(), "", 1}, registry);
  rt.scene().CreateObject("Old");
  auto load = rt.LoadSceneAsync("Next");
  std::vector<float> progress;
  int frames = 0;
  // The limit of ten frames turns a load that never ends into a failed check instead of a hang.
  while (!load->IsDone() && frames < 10) {
    rt.Step(1.0 / 60);
    progress.push_back(load->Progress());
    ++frames;
  }
  EXPECT_TRUE(load->IsDone());
  EXPECT_GT(frames, 2);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(rt.scene().Name(), "Next");
  EXPECT_EQ(rt.scene().FindObject("Old"), nullptr);
  EXPECT_NE(rt.scene().FindObject("New"), nullptr);

  // A scene that does not exist ends the load with an error and keeps the scene.
  auto missing = rt.LoadSceneAsync("Nowhere");
  for (int i = 0; i < 5; ++i) rt.Step(1.0 / 60);
  EXPECT_TRUE(missing->IsDone());
  EXPECT_NE(missing->Error().find("scenes/Nowhere.json"), std::string::npos);
  EXPECT_EQ(rt.scene().Name(), "Next");
  fs::remove_all(dir);
}

TEST(Runtime, QuittingFlushesThePreferenceStore) {
  const fs::path dir = fs::temp_directory_path() / "leapfin-runtime-quit";
  fs::remove_all(dir);
  {
    ComponentRegistry registry;
    Runtime rt(RuntimeOptions{".", dir.string(), 1}, registry);
    // No Flush is called here: leaving the block destroys the runtime, and that alone has to write
    // the value. The test does not create the folder either, so the runtime must.
    rt.prefs().SetInt("CURRENT_LEVEL_V2", 4);
  }
  ComponentRegistry registry;
  Runtime again(RuntimeOptions{".", dir.string(), 1}, registry);
  EXPECT_EQ(again.prefs().GetInt("CURRENT_LEVEL_V2"), 4);
  fs::remove_all(dir);
}

TEST(Random, SameSeedSameNumbersAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(1, 6);
    EXPECT_EQ(x, b.Range(1, 6));
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 6);
    differs |= x != c.Range(1, 6);
    const float f = a.Range(1.0f, 3.0f);
    // The result is dropped on purpose: b has to draw as often as a, or their next integers would
    // no longer match.
    b.Range(1.0f, 3.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 3.0f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(0, 0), 0);  // an empty range gives its start
  Random d(7);
  int seen[5] = {};
  // Five values share 5000 draws, about 1000 each, so 800 leaves room for chance. The fixed seed
  // makes the counts the same on each run.
  for (int i = 0; i < 5000; ++i) ++seen[d.Range(0, 5)];
  for (int n : seen) EXPECT_GT(n, 800);
}

}  // namespace
