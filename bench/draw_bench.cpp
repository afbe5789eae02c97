// The cost of drawing a level frame at phone resolutions (540 × 960,
// 1080 × 1920, 1080 × 2400, at the window's pixel size): the gameplay scene
// with its HUD, filled up to about 200 world shapes.
//
//   BM_DrawOurCode what our code spends: gathering the draw list and mapping
//                  every kept shape mesh and text layout into the batch
//   BM_DrawSubmit  the above and SDL taking the batches
//   BM_DrawFrame   the whole frame: the above plus the renderer's own work
//                  (rasterising) until the picture is done
//   BM_FloorFrame  the floor: a bare SDL program's frame of the same number
//                  of triangles with the same renderer (platform/floor)
//   BM_GatherDrawList, BM_MapDrawList  our code alone (see below)
//
// each with the software renderer (SDL's dummy video driver; arg 0) and with
// OpenGL (SDL's offscreen driver, arg 1; skipped where there is none). The
// other two args are the width and height.
#ifdef LEAPFIN_HAS_DESKTOP

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/runtime.h"
#include "session/components.h"
#include "platform/sdl_window.h"
#include "render/scene_view.h"
#include "render/screen.h"

#include "platform/floor/floor_scene.h"

namespace {

constexpr int kWorldShapes = 200;
constexpr double kFrame = 1.0 / 60;

enum Renderer { kSoftware = 0, kOpenGl = 1 };

std::unique_ptr<render::Screen> OpenWindow(Renderer renderer, int width, int height) {
  platform::WindowOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;
  if (renderer == kSoftware) {
    options.headless = true;
    return std::make_unique<render::Screen>(options);
  }
  options.videoDriver = "offscreen";
  std::unique_ptr<render::Screen> window;
  try {
    window = std::make_unique<render::Screen>(options);
  } catch (const std::exception&) {
  }
  if (window && window->RendererName() != "opengl") window.reset();
  return window;
}

// The gameplay scene a few seconds in, with extra level objects in view.
struct Level {
  Level(int width, int height) {
    game::RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 1}, registry);
    runtime->log().ToNowhere();
    runtime->SetScreenSize(static_cast<float>(width), static_cast<float>(height));
    runtime->LoadScene("Gameplay");
    for (int i = 0; i < 120; ++i) runtime->Step(kFrame);
    engine::CollectDrawList(*runtime, list);
    const char* shapes[] = {"jumper", "death", "worm_can", "cannon_base", "cannon_barrel", "aquarium", "preview_dot"};
    const engine::Vec3 centre = list.cameraPosition;
    for (int i = static_cast<int>(list.world.size()), k = 0; i < kWorldShapes; ++i, ++k) {
      engine::GameObject* o = runtime->scene().CreateObject("Filler " + std::to_string(k));
      o->SetPosition({centre.x - 4 + (k % 9), centre.y - 7 + 1.1f * static_cast<float>(k / 9 % 13), 0.5f});
      o->AddComponent<engine::Renderer>()->shape = shapes[k % 7];
    }
    runtime->Step(kFrame);
    engine::CollectDrawList(*runtime, list);
  }

  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  engine::DrawList list;
};

enum class Part { OurCode, Submit, WholeFrame };

void Run(benchmark::State& state, Part part) {
  const auto renderer = static_cast<Renderer>(state.range(0));
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  std::unique_ptr<render::Screen> window = OpenWindow(renderer, width, height);
  if (!window) {
    state.SkipWithError("no OpenGL renderer on SDL's offscreen driver here");
    return;
  }
  Level level(width, height);
  render::SceneView view(window->Device(), render::LoadGameShapes(LEAPFIN_ASSET_DIR), level.runtime->log());
  engine::DrawList& list = level.list;
  // One frame first, so the glyphs are in their atlases before timing.
  view.Draw(window->BeginFrame(render::SceneView::Background(list)), list);
  window->Present();

  render::CanvasStats stats;
  for (auto _ : state) {
    engine::CollectDrawList(*level.runtime, list);
    render::Canvas& canvas = window->BeginFrame(render::SceneView::Background(list));
    canvas.ResetStats();
    view.DrawWorld(canvas, list);
    if (part == Part::OurCode) {
      // The world is one batch; SDL takes it when the UI's first text needs its atlas.
      state.PauseTiming();
      canvas.Flush();
      state.ResumeTiming();
    }
    view.DrawUi(canvas, list);
    if (part == Part::OurCode) state.PauseTiming();
    canvas.Flush();
    stats = canvas.Stats();
    if (part == Part::Submit) state.PauseTiming();
    window->Present();
    window->WaitUntilDrawn();
    if (part != Part::WholeFrame) state.ResumeTiming();
  }
  state.SetLabel(renderer == kSoftware ? "software" : window->RendererName());
  state.counters["world_shapes"] = static_cast<double>(list.world.size());
  state.counters["ui_items"] = static_cast<double>(list.ui.size());
  state.counters["triangles"] = stats.triangles;
  state.counters["draw_calls"] = stats.drawCalls;
}

// Our code alone, with no renderer at all (a canvas that batches and sends
// nowhere), at a phone's screen of 390 x 844 points at 3 pixels each: the
// part of a frame that is the same on every renderer, and the one to count
// instructions of (valgrind --tool=callgrind --toggle-collect='*SceneView::Draw*').
//   BM_GatherDrawList  gathering and sorting the draw list
//   BM_MapDrawList     drawing it into the canvas's batch
void BM_GatherDrawList(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    engine::CollectDrawList(*level.runtime, level.list);
    benchmark::DoNotOptimize(level.list.world.data());
  }
  state.counters["world_shapes"] = static_cast<double>(level.list.world.size());
  state.counters["ui_items"] = static_cast<double>(level.list.ui.size());
}

void BM_MapDrawList(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  // The atlases still need a renderer for their textures: a small headless one.
  std::unique_ptr<render::Screen> window = OpenWindow(kSoftware, 16, 16);
  Level level(width, height);
  render::SceneView view(window->Device(), render::LoadGameShapes(LEAPFIN_ASSET_DIR), level.runtime->log());
  render::Canvas canvas(nullptr);
  canvas.SetTarget({static_cast<float>(width), static_cast<float>(height)});
  view.Draw(canvas, level.list);
  canvas.Flush();
  for (auto _ : state) {
    canvas.ResetStats();
    view.Draw(canvas, level.list);
    canvas.Flush();
  }
  state.counters["triangles"] = canvas.Stats().triangles;
  state.counters["vertices"] = canvas.Stats().vertices;
}

void BM_DrawOurCode(benchmark::State& state) { Run(state, Part::OurCode); }
void BM_DrawSubmit(benchmark::State& state) { Run(state, Part::Submit); }
void BM_DrawFrame(benchmark::State& state) { Run(state, Part::WholeFrame); }

// The same number of triangles as the game's frame at that size, drawn by
// the bare SDL program's code.
void BM_FloorFrame(benchmark::State& state) {
  const auto renderer = static_cast<Renderer>(state.range(0));
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  std::unique_ptr<render::Screen> window = OpenWindow(renderer, width, height);
  if (!window) {
    state.SkipWithError("no OpenGL renderer on SDL's offscreen driver here");
    return;
  }
  int triangles = 0;
  {
    Level level(width, height);
    render::SceneView view(window->Device(), render::LoadGameShapes(LEAPFIN_ASSET_DIR), level.runtime->log());
    render::Canvas& canvas = window->BeginFrame(render::SceneView::Background(level.list));
    canvas.ResetStats();
    view.Draw(canvas, level.list);
    canvas.Flush();
    triangles = canvas.Stats().triangles;
    window->Present();
  }
  const floorbench::FloorScene scene(width, height, triangles);
  for (auto _ : state) {
    scene.Frame(platform::SdlRenderer(*window));
  }
  state.SetLabel(renderer == kSoftware ? "software" : window->RendererName());
  state.counters["triangles"] = scene.Triangles();
}

void Sizes(benchmark::internal::Benchmark* b, int renderer) {
  b->Args({renderer, 540, 960})->Args({renderer, 1080, 1920})->Args({renderer, 1080, 2400});
}

BENCHMARK(BM_GatherDrawList)->Args({1170, 2532})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapDrawList)->Args({1170, 2532})->Unit(benchmark::kMicrosecond);

// The software renderer takes tens of milliseconds a frame at these sizes,
// so its runs are kept short.
BENCHMARK(BM_DrawOurCode)->Args({kSoftware, 1080, 1920})->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawOurCode)->Args({kOpenGl, 1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSubmit)->Args({kSoftware, 1080, 1920})->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSubmit)->Args({kOpenGl, 1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame)->Apply([](auto* b) { Sizes(b, kSoftware); })->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorFrame)->Apply([](auto* b) { Sizes(b, kSoftware); })->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame)->Apply([](auto* b) { Sizes(b, kOpenGl); })->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorFrame)->Apply([](auto* b) { Sizes(b, kOpenGl); })->Unit(benchmark::kMillisecond);

}  // namespace

#endif
