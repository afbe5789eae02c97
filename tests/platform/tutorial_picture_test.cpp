// What a player sees of an open tutorial, checked on a headless picture of
// the gameplay scene: the demonstration is drawn inside the tutorial panel
// and nowhere else, the level waiting behind does not show through the
// panel, and the tip is drawn, in both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/game_manager.h"
#include "session/components.h"
#include "headless.h"
#include "player/player.h"
#include "render/scene_view.h"
#include "tutorials/tutorials.h"

namespace platform {

using namespace ::render;
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Box {
  int x0, y0, x1, y1;  // canvas pixels, y down, inclusive-exclusive
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

Box CanvasBox(const engine::ScreenRect& r) {
  return {static_cast<int>(r.min.x), kHeight - static_cast<int>(r.max.y), static_cast<int>(r.max.x) + 1,
          kHeight - static_cast<int>(r.min.y) + 1};
}

struct Difference {
  int inside = 0, outside = 0;
};

// Pixels that differ between two pictures, inside and outside a box.
Difference Compare(const Image& a, const Image& b, const Box& box) {
  Difference d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const testing::Pixel p = testing::At(a, x, y), q = testing::At(b, x, y);
      if (testing::Near(p, q, 3)) continue;
      (box.Contains(x, y) ? d.inside : d.outside) += 1;
    }
  return d;
}

class TutorialPicture : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    game::Player::deathDelegate.Clear();
    game::Player::winDelegate.Clear();
    game::Player::hurtDelegate.Clear();
    window = testing::OpenHeadless(kWidth, kHeight);
    game::RegisterGameComponents(registry);
    engine::RuntimeOptions options{LEAPFIN_ASSET_DIR, "", 5, kWidth, kHeight, GetParam()};
    runtime = std::make_unique<engine::Runtime>(options, registry);
    runtime->log().Capture(true);
    view = std::make_unique<SceneView>(window->Device(), LoadGameShapes(LEAPFIN_ASSET_DIR), runtime->log());
    runtime->LoadScene("Gameplay");
    // The first level opens with the simple jumper's demonstration; at 1.3 s
    // its fish is in the air on its first hop.
    for (int i = 0; i < 80; ++i) runtime->Step(1.0 / 60);
  }
  void TearDown() override {
    view.reset();
    runtime.reset();
    game::Player::deathDelegate.Clear();
    game::Player::winDelegate.Clear();
    game::Player::hurtDelegate.Clear();
    game::Player::_singleton = nullptr;
  }
  Image Draw() {
    engine::DrawList list;
    engine::CollectDrawList(*runtime, list);
    Canvas& canvas = window->BeginFrame(SceneView::Background(list));
    view->Draw(canvas, list);
    return window->ReadPixels();
  }
  engine::GameObject& Find(const std::string& path) { return *runtime->scene().FindPath(path); }

  std::unique_ptr<Screen> window;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<SceneView> view;
};

TEST_P(TutorialPicture, TheDemonstrationIsInsideThePanelAndTheTipIsDrawn) {
  game::Tutorials& tutorials = *runtime->scene().FindComponent<game::Tutorials>(true);
  ASSERT_TRUE(tutorials.IsTutorialShown());
  engine::Text& tip = *tutorials.Tip();
  EXPECT_EQ(tip.text, std::string(GetParam()) == "ru" ? "смахните влево,\nчтобы прыгнуть влево" : "Swipe left\nto jump left");
  const Image open = Draw();
  testing::Keep(open, std::string("tutorial_open_") + GetParam());

  // Without the demonstration's objects only the panel changes, and much of it.
  const Box panel = CanvasBox(Find("UI/Tutorial Camera").GetComponent<engine::RectTransform>()->Rect());
  engine::GameObject& demo = Find("Tutorials/Simple Jumper");
  demo.SetActive(false);
  const Difference demoPart = Compare(open, Draw(), panel);
  demo.SetActive(true);
  EXPECT_GT(demoPart.inside, (panel.x1 - panel.x0) * (panel.y1 - panel.y0) / 20);
  EXPECT_EQ(demoPart.outside, 0);

  // Without the level behind it the panel is the same picture: nothing of the
  // level shows through (and some of the level is behind the panel).
  engine::GameObject& level = *runtime->scene().FindComponent<game::GameManager>()->CurrentLevelObject();
  level.SetActive(false);
  const Difference levelPart = Compare(open, Draw(), panel);
  level.SetActive(true);
  EXPECT_EQ(levelPart.inside, 0);
  EXPECT_GT(levelPart.outside, 1000);

  // Without the tip only the tip's box changes.
  const Box tipBox = CanvasBox(tip.gameObject().GetComponent<engine::RectTransform>()->Rect());
  const std::string text = tip.text;
  tip.text = "";
  const Difference tipPart = Compare(open, Draw(), tipBox);
  tip.text = text;
  EXPECT_GT(tipPart.inside, 500);
  EXPECT_EQ(tipPart.outside, 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TutorialPicture, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace platform
