#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/render.h"
#include "engine/runtime.h"

using namespace engine;

namespace {

class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() : runtime_(RuntimeOptions{".", "", 1, 1080, 1920}, registry_) {}
  GameObject* Shape(const char* name, const char* shape, Vec3 at, Color tint = {}) {
    GameObject* o = runtime_.scene().CreateObject(name);
    o->SetPosition(at);
    auto* r = o->AddComponent<Renderer>();
    r->shape = shape;
    r->material().color = tint;
    return o;
  }
  ComponentRegistry registry_;
  Runtime runtime_;
  DrawList list_;
};

TEST_F(DrawListTest, WorldItemsComeBackToFrontWithTheirTint) {
  Shape("Near", "fish", {0, 0, -1});
  Shape("Far", "jumper", {0, 0, 5}, {0, 0, 0, 0.3f});
  Shape("Hidden", "death", {0, 0, 0})->SetActive(false);
  CollectDrawList(runtime_, list_);
  ASSERT_EQ(list_.world.size(), 2u);
  EXPECT_EQ(*list_.world[0].shape, "jumper");
  EXPECT_FLOAT_EQ(list_.world[0].tint.a, 0.3f);  // kept, not dropped
  EXPECT_EQ(*list_.world[1].shape, "fish");
}

TEST_F(DrawListTest, UiRectsFollowAnchorsAndTheCanvasScale) {
  GameObject* root = runtime_.scene().CreateObject("Canvas");
  root->AddComponent<Canvas>()->referenceSize = {1080, 1920};
  GameObject* button = runtime_.scene().CreateObject("Pause", root);
  auto* rect = button->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {1, 1};  // top right corner
  rect->offsetMin = {-120, -120};
  rect->offsetMax = {-20, -20};
  button->AddComponent<Image>()->sprite = "icon_pause";

  CollectDrawList(runtime_, list_);
  ASSERT_EQ(list_.ui.size(), 1u);
  EXPECT_EQ(list_.ui[0].rect.min, Vec2(960, 1800));
  EXPECT_EQ(list_.ui[0].rect.max, Vec2(1060, 1900));

  // Half the size: the same corner, half the offsets.
  runtime_.SetScreenSize(540, 960);
  CollectDrawList(runtime_, list_);
  EXPECT_EQ(list_.ui[0].rect.min, Vec2(480, 900));
  EXPECT_EQ(list_.ui[0].rect.max, Vec2(530, 950));
  EXPECT_EQ(runtime_.ui().ButtonAt({500, 920}), nullptr);  // no Button component yet
  auto* b = button->AddComponent<Button>();
  EXPECT_EQ(runtime_.ui().ButtonAt({500, 920}), b);
  EXPECT_EQ(runtime_.ui().ButtonAt({500, 800}), nullptr);
}

TEST_F(DrawListTest, MainLightTintsAndPointLightsGlow) {
  GameObject* sun = runtime_.scene().CreateObject("Sun");
  auto* light = sun->AddComponent<Light>();
  light->color = {1, 0.5f, 0.5f, 1};
  light->intensity = 1.0f;
  GameObject* glow = runtime_.scene().CreateObject("Glow");
  auto* point = glow->AddComponent<Light>();
  point->kind = Light::Kind::Point;
  point->intensity = 0.8f;
  CollectDrawList(runtime_, list_);
  EXPECT_FLOAT_EQ(list_.lightTint.r, 1.0f);
  EXPECT_FLOAT_EQ(list_.lightTint.g, 0.5f);
  ASSERT_EQ(list_.glows.size(), 1u);
  light->intensity = 0;
  CollectDrawList(runtime_, list_);
  EXPECT_NEAR(list_.lightTint.r, 0.35f, 1e-5f);
}

}  // namespace
