// Facts about the pictures the scene view draws, checked pixel by pixel on
// the headless software renderer.
#include "render/scene_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/data_error.h"
#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "session/components.h"
#include "headless.h"
#include "../counting_new.h"

namespace platform {

using namespace ::render;
namespace {

using testing::At;
using testing::Near;
using testing::Pixel;
using testing::Show;

constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr Pixel kBlack{0, 0, 0};

// A headless window and a runtime whose screen is the window.
struct View {
  View() {
    window = testing::OpenHeadless(kWidth, kHeight);
    game::RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 5}, registry);
    runtime->SetScreenSize(kWidth, kHeight);
    runtime->log().Capture(true);
    view = std::make_unique<SceneView>(window->Device(), LoadGameShapes(LEAPFIN_ASSET_DIR), runtime->log());
  }
  ~View() {
    view.reset();  // its text atlases belong to the window's renderer
    runtime.reset();
  }

  Image Draw() {
    engine::CollectDrawList(*runtime, list);
    Canvas& canvas = window->BeginFrame(SceneView::Background(list));
    view->Draw(canvas, list);
    return window->ReadPixels();
  }

  // A camera on a black background, looking at the origin, 8 units tall.
  void BlackCamera() {
    auto* camera = runtime->scene().CreateObject("Camera")->AddComponent<engine::Camera>();
    camera->gameObject().SetPosition({0, 0, -10});
    camera->orthographicSize = 4;
    camera->background = {0, 0, 0, 1};
  }
  engine::GameObject& Thing(const std::string& name, const std::string& shape, engine::Color colour,
                            engine::Vec3 at = {0, 0, 0}) {
    engine::GameObject* o = runtime->scene().CreateObject(name);
    o->SetPosition(at);
    auto* r = o->AddComponent<engine::Renderer>();
    r->shape = shape;
    r->material().color = colour;
    return *o;
  }
  engine::GameObject& UiCanvas() {
    engine::GameObject* ui = runtime->scene().CreateObject("UI");
    ui->AddComponent<engine::Canvas>()->referenceSize = {kWidth, kHeight};
    return *ui;
  }
  // A UI element at a pixel box (y up from the bottom).
  engine::GameObject& Element(engine::GameObject& ui, const std::string& name, engine::Vec2 min, engine::Vec2 max) {
    engine::GameObject* o = runtime->scene().CreateObject(name, &ui);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->offsetMin = min;
    rect->offsetMax = max;
    return *o;
  }

  std::unique_ptr<Screen> window;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<SceneView> view;
  engine::DrawList list;
};

// Canvas pixel (y down) of a screen point (y up).
glm::ivec2 CanvasPixel(engine::Vec2 screen) {
  return {static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(kHeight - screen.y))};
}

int CountWithin(const Image& image, glm::ivec2 centre, int radius, bool (*wanted)(Pixel)) {
  int n = 0;
  for (int y = std::max(0, centre.y - radius); y < std::min(image.height, centre.y + radius + 1); ++y)
    for (int x = std::max(0, centre.x - radius); x < std::min(image.width, centre.x + radius + 1); ++x)
      n += wanted(At(image, x, y));
  return n;
}

bool Orange(Pixel p) { return p.r > 200 && p.g > 90 && p.g < 170 && p.b < 110; }

TEST(SceneView, TheFishIsDrawnWhereTheCameraSeesIt) {
  View v;
  v.runtime->LoadScene("FishTest");
  for (int i = 0; i < 30; ++i) v.runtime->Step(1.0 / 60);
  const Image image = v.Draw();
  testing::Keep(image, "scene_view_fish");

  const engine::GameObject* fish = v.runtime->scene().FindObject("Fish");
  ASSERT_NE(fish, nullptr);
  const float pixelsPerUnit = kHeight / (2 * v.list.orthographicSize);
  const glm::ivec2 at = CanvasPixel(engine::WorldToScreen(v.list, fish->Position(), {kWidth, kHeight}));
  ASSERT_TRUE(at.x > 0 && at.x < kWidth && at.y > 0 && at.y < kHeight) << at.x << ", " << at.y;
  // The body, 1 unit long, is mostly orange round its centre...
  const int body = static_cast<int>(0.3f * pixelsPerUnit);
  EXPECT_GT(CountWithin(image, at, body, Orange), (2 * body + 1) * (2 * body + 1) / 3);
  // ...and there is no orange a fish length away on either side.
  for (const int side : {-1, 1}) {
    const glm::ivec2 away{at.x + side * static_cast<int>(1.6f * pixelsPerUnit), at.y};
    EXPECT_EQ(CountWithin(image, away, body, Orange), 0) << side;
  }
}

TEST(SceneView, WorldColoursKeepTheirAlphaAndTurnedShapesForeshorten) {
  View v;
  v.BlackCamera();
  // Two plain 1 × 1 boxes: a 30 % red one on the left, a white one on the
  // right turned 60 degrees about the vertical axis (half as wide on screen).
  v.Thing("Glass", "box", {1, 0, 0, 0.3f}, {-1, 0, 0});
  engine::GameObject& card = v.Thing("Card", "box", {1, 1, 1, 1}, {1.5f, 0, 0});
  card.SetRotation(engine::FromEuler(0, 60, 0));
  v.runtime->Step(1.0 / 60);
  const Image image = v.Draw();
  testing::Keep(image, "scene_view_alpha");

  const float ppu = kHeight / 8.0f;
  const glm::ivec2 glass = CanvasPixel(engine::WorldToScreen(v.list, {-1, 0, 0}, {kWidth, kHeight}));
  EXPECT_TRUE(Near(At(image, glass.x, glass.y), {77, 0, 0}, 3)) << Show(At(image, glass.x, glass.y));
  EXPECT_TRUE(Near(At(image, glass.x, glass.y - static_cast<int>(0.7f * ppu)), kBlack, 0));

  const glm::ivec2 centre = CanvasPixel(engine::WorldToScreen(v.list, {1.5f, 0, 0}, {kWidth, kHeight}));
  int lit = 0;
  for (int x = 0; x < kWidth; ++x) lit += At(image, x, centre.y).r > 128;
  EXPECT_NEAR(lit, 0.5f * ppu, 2.0f);
}

TEST(SceneView, TheUiIsDrawnOverTheWorld) {
  View v;
  v.BlackCamera();
  v.Thing("Behind", "box", {0, 0, 1, 1}).SetLocalScale({20, 20, 1});  // the world is all blue
  engine::GameObject& ui = v.UiCanvas();
  v.Element(ui, "Plain", {10, 10}, {60, 60}).AddComponent<engine::Image>()->color = {1, 1, 1, 1};
  v.Element(ui, "Veil", {80, 10}, {130, 60}).AddComponent<engine::Image>()->color = {1, 0, 0, 0.3f};
  auto* icon = v.Element(ui, "Pause", {150, 10}, {250, 110}).AddComponent<engine::Image>();
  icon->sprite = "icon_pause";
  icon->color = {1, 1, 0, 1};
  auto* label = v.Element(ui, "Label", {10, 300}, {260, 360}).AddComponent<engine::Text>();
  label->text = "Пауза";
  label->fontSize = 40;
  label->color = {0, 1, 0, 1};
  v.runtime->Step(1.0 / 60);
  const Image image = v.Draw();
  testing::Keep(image, "scene_view_ui");

  const auto centre = [](engine::Vec2 min, engine::Vec2 max) { return CanvasPixel((min + max) * 0.5f); };
  const glm::ivec2 plain = centre({10, 10}, {60, 60}), veil = centre({80, 10}, {130, 60});
  EXPECT_TRUE(Near(At(image, plain.x, plain.y), {255, 255, 255}, 2)) << Show(At(image, plain.x, plain.y));
  // 30 % red over blue.
  EXPECT_TRUE(Near(At(image, veil.x, veil.y), {77, 0, 179}, 3)) << Show(At(image, veil.x, veil.y));
  // The pause icon's two bars are yellow, with blue between and around them.
  const glm::ivec2 icon_ = centre({150, 10}, {250, 110});
  EXPECT_TRUE(Near(At(image, icon_.x, icon_.y), {0, 0, 255}, 2)) << Show(At(image, icon_.x, icon_.y));
  for (const int side : {-17, 17})
    EXPECT_TRUE(Near(At(image, icon_.x + side, icon_.y), {255, 255, 0}, 2)) << Show(At(image, icon_.x + side, icon_.y));
  EXPECT_TRUE(Near(At(image, icon_.x, icon_.y - 45), {0, 0, 255}, 2));
  // The Cyrillic label is there in green, inside its rect.
  const auto green = [](Pixel p) { return p.g > 200 && p.r < 60 && p.b < 60; };
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!green(At(image, x, y))) continue;
      (y >= kHeight - 360 && y <= kHeight - 300 ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outside, 0);
}

// A camera view shows its own window of the world inside its rect, clipped
// there, between the UI drawn before it and the UI drawn after it.
TEST(SceneView, ACameraViewDrawsItsWorldClippedIntoItsRect) {
  View v;
  v.BlackCamera();
  v.Thing("Level", "box", {0, 0, 1, 1}).SetLocalScale({20, 20, 1});  // the main camera sees all blue
  // Far from the level: a white box wider than the view's window, and a red
  // one half its height to the right of its centre.
  v.Thing("Stage", "box", {1, 1, 1, 1}, {1000, 0, 0}).SetLocalScale({10, 1, 1});
  v.Thing("Mark", "box", {1, 0, 0, 1}, {1001, 0, 0}).SetLocalScale({0.5f, 0.5f, 1});
  engine::GameObject& ui = v.UiCanvas();
  engine::GameObject& panel = v.Element(ui, "Panel", {35, 140}, {235, 340});
  panel.AddComponent<engine::Image>()->color = {0, 0, 0, 1};
  auto* camera = panel.AddComponent<engine::CameraView>();
  camera->center = {1000, 0, 0};
  camera->halfHeight = 2;  // 50 pixels a unit
  v.Element(ui, "Cover", {35, 140}, {85, 160}).AddComponent<engine::Image>()->color = {0, 1, 0, 1};
  v.runtime->Step(1.0 / 60);
  const Image image = v.Draw();
  testing::Keep(image, "scene_view_camera_view");

  const auto at = [&](engine::Vec2 screen) {
    const glm::ivec2 p = CanvasPixel(screen);
    return At(image, p.x, p.y);
  };
  const Pixel white{255, 255, 255}, blue{0, 0, 255}, black{0, 0, 0};
  // The white band runs across the whole rect and stops at its edges.
  EXPECT_TRUE(Near(at({40, 240}), white, 2)) << Show(at({40, 240}));
  EXPECT_TRUE(Near(at({230, 240}), white, 2)) << Show(at({230, 240}));
  EXPECT_TRUE(Near(at({30, 240}), blue, 2)) << Show(at({30, 240}));
  EXPECT_TRUE(Near(at({240, 240}), blue, 2)) << Show(at({240, 240}));
  // Above and below the band the panel's own black shows through.
  EXPECT_TRUE(Near(at({135, 300}), black, 2)) << Show(at({135, 300}));
  // The red mark stands one unit right of the centre.
  EXPECT_TRUE(Near(at({185, 240}), {255, 0, 0}, 2)) << Show(at({185, 240}));
  // UI drawn after the view covers it.
  EXPECT_TRUE(Near(at({60, 150}), {0, 255, 0}, 2)) << Show(at({60, 150}));
  // Nothing of the view's world (white, red) leaks outside its rect. (The
  // green cover is UI: its soft edge may touch the pixels next to the rect.)
  int leaked = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= 35 && x < 235 && y >= kHeight - 340 && y < kHeight - 140;
      const Pixel p = At(image, x, y);
      if (!inside && p.r > 20) ++leaked;
    }
  EXPECT_EQ(leaked, 0);
}

// Drawing a frame of play reuses what earlier frames made: kept meshes and
// text layouts, the canvas's batch. Nothing of ours allocates.
TEST(SceneView, DrawingASteadyFrameOfPlayAllocatesNothing) {
  View v;
  v.runtime->log().ToNowhere();
  v.runtime->LoadScene("Gameplay");
  for (int i = 0; i < 120; ++i) {
    v.runtime->Step(1.0 / 60);
    if (i % 30 == 29) v.Draw();
  }
  engine::CollectDrawList(*v.runtime, v.list);
  v.Draw();
  long allocations = 0;
  {
    counting_new::Count count;
    for (int i = 0; i < 20; ++i) {
      Canvas& canvas = v.window->BeginFrame(SceneView::Background(v.list));
      v.view->Draw(canvas, v.list);
      canvas.Flush();
    }
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0) << "allocations while drawing 20 frames";
  v.runtime->Shutdown();
}

TEST(SceneView, AMissingShapeIsAMagentaBoxNamedOnce) {
  View v;
  v.BlackCamera();
  v.Thing("Odd", "no_such_shape", {1, 1, 1, 1});
  v.runtime->Step(1.0 / 60);
  v.Draw();
  const Image image = v.Draw();
  const glm::ivec2 at = CanvasPixel(engine::WorldToScreen(v.list, {0, 0, 0}, {kWidth, kHeight}));
  EXPECT_TRUE(Near(At(image, at.x, at.y), {255, 0, 255}, 2)) << Show(At(image, at.x, at.y));
  int lines = 0;
  for (const std::string& line : v.runtime->log().Captured()) lines += line.find("\"no_such_shape\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(v.view->MissingShapes().count("no_such_shape"), 1u);
}

TEST(SceneView, ABurstScattersTheSameWayEveryTimeItIsDrawn) {
  engine::DrawList list;
  list.cameraPosition = {0, 0, -10};
  list.orthographicSize = 4;
  list.background = {0, 0, 0, 1};
  list.particles.push_back({{0, 0, 0}, {1, 1, 1, 1}, 16, 0.3f, 0.6f, 4.0f, 0.2f, 1234});
  auto window = testing::OpenHeadless(kWidth, kHeight);
  engine::Log log;
  SceneView view(window->Device(), {}, log);
  const auto draw = [&] {
    view.Draw(window->BeginFrame(SceneView::Background(list)), list);
    return window->ReadPixels();
  };
  const Image first = draw(), again = draw();
  EXPECT_EQ(first.rgba, again.rgba);
  // The dots have left the centre and lie within the distance they can fly.
  const glm::ivec2 centre{kWidth / 2, kHeight / 2};
  const float ppu = kHeight / 8.0f;
  const auto lit = [](Pixel p) { return p.r > 100; };
  EXPECT_EQ(CountWithin(first, centre, static_cast<int>(0.1f * ppu), lit), 0);
  EXPECT_GT(CountWithin(first, centre, static_cast<int>(1.2f * ppu), lit), 16);
  EXPECT_EQ(CountWithin(first, centre, kWidth, lit), CountWithin(first, centre, static_cast<int>(1.2f * ppu), lit));

  list.particles.back().seed = 99;
  EXPECT_NE(draw().rgba, first.rgba);
}

TEST(SceneView, ABrokenShapeFileIsAnErrorNamingIt) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "leapfin_scene_view_shapes";
  std::filesystem::create_directories(dir / "shapes");
  std::ofstream(dir / "shapes" / "bad.json") << R"({"shapes": {"blob": {"primitives": [{"type": "circle", "radius": 0}]}}})";
  try {
    LoadGameShapes(dir.string());
    ADD_FAILURE() << "no error";
  } catch (const engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("blob"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

// The headless runner takes --screenshot without a display.
TEST(SceneView, AHeadlessRunWritesTheScreenshotFrame) {
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "leapfin_scene_view_shot.png";
  std::filesystem::remove(png);
  const std::string command = std::string("SDL_VIDEODRIVER=dummy '") + LEAPFIN_BINARY +
                              "' --headless --scene FishTest --frames 40 --width 180 --height 320 --screenshot '" +
                              png.string() + "' --at-frame 20 >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream file(png, std::ios::binary);
  char header[24] = {};
  file.read(header, sizeof header);
  ASSERT_TRUE(file) << "no picture at " << png;
  EXPECT_EQ(std::string(header + 1, 3), "PNG");
  const auto be32 = [&](int at) {
    return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
  };
  EXPECT_EQ(be32(16), 180);
  EXPECT_EQ(be32(20), 320);
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace platform
