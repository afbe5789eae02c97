#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/particles.h"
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

// Every material slot's colour goes along; slots past the renderer's list take its last material.
TEST_F(DrawListTest, WorldItemsCarryEveryMaterialSlot) {
  GameObject* post = Shape("Post", "post", {0, 0, 0}, {1, 0, 0, 1});
  post->GetComponent<Renderer>()->materials.push_back(Material{"lamp", {0, 1, 0, 1}});
  CollectDrawList(runtime_, list_);
  ASSERT_EQ(list_.world.size(), 1u);
  const auto& tints = list_.world[0].tints;
  EXPECT_EQ(tints[0], Color(1, 0, 0, 1));
  EXPECT_EQ(tints[1], Color(0, 1, 0, 1));
  EXPECT_EQ(tints[2], Color(0, 1, 0, 1));
  EXPECT_EQ(tints[3], Color(0, 1, 0, 1));
}

// The list comes from the drawing components registered as they are added,
// kept in scene order as the tree changes: at equal depth, scene order
// decides what is drawn on top.
TEST_F(DrawListTest, RegisteredDrawersFollowTheTreeAsItChanges) {
  auto shapes = [&] {
    CollectDrawList(runtime_, list_);
    std::string names;
    for (const WorldItem& item : list_.world) names += *item.shape + " ";
    return names;
  };
  GameObject* a = Shape("A", "a", {0, 0, 0});
  GameObject* b = Shape("B", "b", {0, 0, 0});
  EXPECT_EQ(shapes(), "a b ");
  a->SetParent(b);  // now inside B, so after it
  EXPECT_EQ(shapes(), "b a ");
  b->AddComponent<Renderer>()->shape = "b2";  // B's second renderer comes before its children
  EXPECT_EQ(shapes(), "b b2 a ");
  b->GetComponent<Renderer>()->SetEnabled(false);
  EXPECT_EQ(shapes(), "b2 a ");
  Shape("C", "c", {0, 0, 0});
  runtime_.scene().Destroy(a);
  runtime_.scene().EndFrame();
  EXPECT_EQ(shapes(), "b2 c ");
  runtime_.scene().DestroyImmediate(b);
  EXPECT_EQ(shapes(), "c ");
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

// A UI object's local scale grows its box about the box's centre, and the
// boxes and texts inside it with it; presses follow what is drawn.
TEST_F(DrawListTest, UiLocalScaleGrowsTheBoxAboutItsCentreWithWhatIsInside) {
  GameObject* root = runtime_.scene().CreateObject("Canvas");
  root->AddComponent<Canvas>()->referenceSize = {1080, 1920};
  GameObject* label = runtime_.scene().CreateObject("Label", root);
  auto* rect = label->AddComponent<RectTransform>();
  rect->offsetMin = {-100, -50};  // 200 x 100 about the screen's centre
  rect->offsetMax = {100, 50};
  label->AddComponent<Button>();
  GameObject* text = runtime_.scene().CreateObject("Text", label);
  auto* inner = text->AddComponent<RectTransform>();
  inner->anchorMin = {0, 0};
  inner->anchorMax = {1, 1};
  inner->offsetMin = inner->offsetMax = {0, 0};
  text->AddComponent<Text>()->text = "tap";
  text->GetComponent<Text>()->fontSize = 40;

  struct Case {
    float scale;
    Vec2 min, max;
    float fontSize;
  };
  const Case cases[] = {
      {1, {440, 910}, {640, 1010}, 40},
      {1.5f, {390, 885}, {690, 1035}, 60},
      {0.5f, {490, 935}, {590, 985}, 20},
  };
  for (const Case& c : cases) {
    label->SetLocalScale({c.scale, c.scale, c.scale});
    CollectDrawList(runtime_, list_);
    ASSERT_EQ(list_.ui.size(), 1u);
    EXPECT_EQ(list_.ui[0].rect.min, c.min) << c.scale;
    EXPECT_EQ(list_.ui[0].rect.max, c.max) << c.scale;
    EXPECT_FLOAT_EQ(list_.ui[0].fontSize, c.fontSize) << c.scale;
    EXPECT_EQ(rect->Rect().min, c.min) << c.scale;
  }
  // At half size a press just inside the unscaled box misses.
  EXPECT_EQ(runtime_.ui().ButtonAt({450, 960}), nullptr);
  EXPECT_NE(runtime_.ui().ButtonAt({540, 960}), nullptr);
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

// A camera view 400 × 200 pixels showing the world round (1000, 0), 2 units
// above and below: its window is x 996..1004, y -2..2, and shapes within half
// a height (1 unit) of that window are drawn in it.
TEST_F(DrawListTest, ACameraViewTakesTheWorldInItsWindowAndNothingElse) {
  GameObject* root = runtime_.scene().CreateObject("Canvas");
  root->AddComponent<Canvas>()->referenceSize = {1080, 1920};
  GameObject* panel = runtime_.scene().CreateObject("Panel", root);
  auto* rect = panel->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->offsetMin = {100, 500};
  rect->offsetMax = {500, 700};
  panel->AddComponent<Image>();
  auto* view = panel->AddComponent<CameraView>();
  view->center = {1000, 0, 0};
  view->halfHeight = 2;
  GameObject* label = runtime_.scene().CreateObject("Label", panel);
  label->AddComponent<RectTransform>();
  label->AddComponent<Text>()->text = "over the view";

  struct Case {
    const char* name;
    Vec3 at;
    int view;
  };
  const Case cases[] = {
      {"centre", {1000, 0, 0}, 1},      {"right edge", {1004, 1.9f, 0}, 1}, {"reaching in", {1004.9f, 0, 0}, 1},
      {"too far right", {1005.1f, 0, 0}, 0}, {"too high", {1000, 3.1f, 0}, 0}, {"the level", {0, 0, 0}, 0},
  };
  for (const Case& c : cases) Shape(c.name, c.name, c.at);
  GameObject* burst = runtime_.scene().CreateObject("Burst");
  burst->SetPosition({999, -1, 0});
  burst->AddComponent<ParticleEffect>()->Play();

  CollectDrawList(runtime_, list_);
  ASSERT_EQ(list_.views.size(), 1u);
  EXPECT_EQ(list_.views[0].rect.min, Vec2(100, 500));
  // Drawn in UI order: the panel's image, the view over it, the label on top.
  ASSERT_EQ(list_.ui.size(), 3u);
  EXPECT_EQ(list_.ui[1].kind, UiItem::Kind::View);
  EXPECT_EQ(list_.ui[1].view, 1);
  EXPECT_EQ(list_.ui[2].kind, UiItem::Kind::Text);
  for (const WorldItem& item : list_.world) {
    for (const Case& c : cases) {
      if (*item.shape == c.name) {
        EXPECT_EQ(item.view, c.view) << c.name;
      }
    }
  }
  ASSERT_EQ(list_.particles.size(), 1u);
  EXPECT_EQ(list_.particles[0].view, 1);
  // The view's centre is the rect's centre, 50 pixels a unit.
  EXPECT_EQ(ViewToScreen(list_.views[0], {1000, 0, 0}), Vec2(300, 600));
  EXPECT_EQ(ViewToScreen(list_.views[0], {1001, 2, 0}), Vec2(350, 700));

  // Taller than wide, the view keeps its 2 units to either side and shows
  // more above and below.
  rect->offsetMax = {300, 900};
  CollectDrawList(runtime_, list_);
  EXPECT_EQ(ViewToScreen(list_.views[0], {1001, 3, 0}), Vec2(250, 850));
  for (const WorldItem& item : list_.world) {
    const int expected = *item.shape == std::string("too high") ? 1 : *item.shape == std::string("right edge") ? 0 : -1;
    if (expected >= 0) {
      EXPECT_EQ(item.view, expected) << *item.shape;
    }
  }

  // A hidden view shows nothing, and the main camera gets everything back.
  panel->SetActive(false);
  CollectDrawList(runtime_, list_);
  EXPECT_TRUE(list_.views.empty());
  for (const WorldItem& item : list_.world) EXPECT_EQ(item.view, 0) << *item.shape;
}

}  // namespace

// A camera with a width to keep shows that width on any taller screen, by
// growing the view in height: a point 4.4 units beside the camera stays on a
// 9:20 phone, and a 9:16 or landscape screen keeps the camera's own size.
TEST_F(DrawListTest, ACameraKeepsItsWidthOnTallerScreens) {
  GameObject* camera = runtime_.scene().CreateObject("Camera");
  auto* vcam = camera->AddComponent<VirtualCamera>();
  vcam->orthographicSize = 8;
  vcam->minHalfWidth = 4.5f;
  const struct {
    float width, height, halfHeight;
  } screens[] = {{1080, 1920, 8}, {1080, 2340, 9.75f}, {1080, 2400, 10}, {1920, 1080, 8}};
  for (const auto& s : screens) {
    SCOPED_TRACE(s.height);
    runtime_.SetScreenSize(s.width, s.height);
    CollectDrawList(runtime_, list_);
    EXPECT_FLOAT_EQ(list_.orthographicSize, s.halfHeight);
    const Vec2 side = WorldToScreen(list_, list_.cameraPosition + Vec3(4.4f, 0, 0), {s.width, s.height});
    EXPECT_GT(side.x, 0);
    EXPECT_LT(side.x, s.width);
  }
  vcam->minHalfWidth = 0;  // none: the height is kept and a tall phone cuts the sides
  runtime_.SetScreenSize(1080, 2400);
  CollectDrawList(runtime_, list_);
  EXPECT_FLOAT_EQ(list_.orthographicSize, 8);
  EXPECT_GT(WorldToScreen(list_, list_.cameraPosition + Vec3(4.4f, 0, 0), {1080, 2400}).x, 1080);
}
