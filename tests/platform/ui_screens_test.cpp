// The screens as drawn, in English and Russian: the loading caption is on the
// screen, the Russian texts draw Cyrillic glyphs, and the ink of every text
// stays inside its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../game/flow_world.h"
#include "engine/draw_list.h"
#include "headless.h"
#include "render/scene_view.h"

namespace platform {

using namespace ::render;
namespace {

using testing::At;

// Counts of lit pixels, not positions: one stray pixel outside is enough to fail a text.
struct Ink {
  int inside = 0;
  int outside = 0;
};

// Draws one text item alone on black and sorts its lit pixels by the item's
// rect (grown by a pixel for the edge's antialiasing).
Ink InkOf(render::Screen& window, SceneView& view, const engine::UiItem& item, glm::vec2 screen) {
  engine::DrawList alone;
  alone.background = {0, 0, 0, 1};
  alone.ui = {item};
  // Opaque white makes dark or faded texts pass the brightness threshold below, so ink is judged
  // by shape and not by the item's own colour.
  alone.ui[0].color = {1, 1, 1, 1};
  view.Draw(window.BeginFrame({0, 0, 0, 1}), alone);
  const Image image = window.ReadPixels();
  const int x0 = static_cast<int>(item.rect.min.x) - 1, x1 = static_cast<int>(item.rect.max.x) + 1;
  // Item rects have y up and the image has y down, so top and bottom swap: on a 960 high screen a
  // rect from y 100 to 200 covers rows 759 to 861, margin included.
  const int y0 = static_cast<int>(screen.y - item.rect.max.y) - 1, y1 = static_cast<int>(screen.y - item.rect.min.y) + 1;
  Ink ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (At(image, x, y).r < 60) continue;
      (x >= x0 && x <= x1 && y >= y0 && y <= y1 ? ink.inside : ink.outside) += 1;
    }
  }
  return ink;
}

// Looks for the UTF-8 lead bytes 0xD0 and 0xD1, which begin the two-byte letters of the Russian
// alphabet. Comparing with char literals works whether char is signed or not.
bool HasCyrillic(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c == '\xd0' || c == '\xd1'; });
}

// Hides render::Screen inside this namespace, which is why the window's type is spelled out in
// full here.
struct Screen {
  const char* name;
  const char* scene;
  std::vector<const char*> show;  // objects activated to make the screen
};

// Each screen in each language gets a world of its own, so panels opened for one case can't leak
// into the next; the window and view are shared by them all.
TEST(UiScreens, TextsDrawInsideTheirBoxesInBothLanguages) {
  const glm::vec2 screen(540, 960);
  std::unique_ptr<render::Screen> window = testing::OpenHeadless(540, 960);
  engine::Log log;
  SceneView view(window->Device(), ShapeLibrary{}, log);
  const Screen screens[] = {
      {"pause", "Gameplay", {"UI/Pause Panel"}},
      {"shop", "Gameplay", {"UI/Pause Panel", "UI/Pause Panel/More Options"}},
      {"win", "Gameplay", {"UI/Win Panel"}},
      {"restart", "Gameplay", {"UI/Restart Panel"}},
      {"dialog", "Gameplay", {"UI/Dialog"}},
      {"levels", "Gameplay", {"UI/Pause Panel"}},
      {"cover", "Gameplay", {"UI/Loading Panel"}},
      {"loading", "Loading", {}},
  };
  for (const char* language : {"en", "ru"}) {
    for (const Screen& s : screens) {
      flow_testing::WorldOptions options;
      options.language = language;
      flow_testing::FlowWorld w(options);
      w.runtime->SetScreenSize(screen.x, screen.y);
      // The world already holds Gameplay, so only another scene has to be loaded.
      if (std::string(s.scene) != "Gameplay") {
        w.runtime->LoadScene(s.scene);
      } else {
        w.Find("UI/Loading Panel").SetActive(false);  // the cover over a level being set up
      }
      // Runs after the cover is hidden, so the "cover" case can turn that same panel back on.
      // Parents are listed before their children.
      for (const char* path : s.show) w.Find(path).SetActive(true);
      if (std::string(s.name) == "dialog") w.gm().dialog->Show(0, nullptr);
      // This case starts from the same pause panel as "pause" and differs only by opening the
      // level choice, followed by one step before the draw list is collected.
      if (std::string(s.name) == "levels") {
        w.gm().pausePanel->ShowLoadLevel();
        w.Step();
      }
      engine::DrawList list;
      engine::CollectDrawList(*w.runtime, list);
      view.Draw(window->BeginFrame(SceneView::Background(list)), list);
      // The whole screen has to be saved here, because InkOf below draws over the same window once
      // for every text.
      testing::Keep(window->ReadPixels(), std::string("screen_") + s.name + "_" + language);
      int cyrillic = 0, texts = 0;
      for (const engine::UiItem& item : list.ui) {
        // The kind is tested first, so the text pointer is followed only for text items; an empty
        // text would leave no ink to count.
        if (item.kind != engine::UiItem::Kind::Text || item.text->empty()) continue;
        ++texts;
        const Ink ink = InkOf(*window, view, item, screen);
        const std::string what = std::string(language) + " " + s.name + " \"" + *item.text + "\"";
        EXPECT_GT(ink.inside, 20) << what << " is not drawn";
        EXPECT_EQ(ink.outside, 0) << what << " spills out of its box";
        // Counts texts, not letters: a Russian screen needs just one with Cyrillic, since others
        // may be plain numbers, while an English screen must have none.
        cyrillic += HasCyrillic(*item.text);
      }
      // Without this a screen that collected no texts would pass the ink checks without running
      // them.
      EXPECT_GT(texts, 0) << s.name;
      if (std::string(language) == "ru") {
        EXPECT_GT(cyrillic, 0) << s.name;
      } else {
        EXPECT_EQ(cyrillic, 0) << s.name;
      }
    }
  }
}

// Draws the complete Loading scene, so unlike the ink check on single items this also fails if
// something else covers the caption.
TEST(UiScreens, TheLoadingCaptionIsOnTheScreen) {
  for (const char* language : {"en", "ru"}) {
    flow_testing::WorldOptions options;
    options.language = language;
    flow_testing::FlowWorld w(options);
    w.runtime->SetScreenSize(540, 960);
    w.runtime->LoadScene("Loading");
    engine::DrawList list;
    engine::CollectDrawList(*w.runtime, list);
    std::unique_ptr<render::Screen> window = testing::OpenHeadless(540, 960);
    engine::Log log;
    SceneView view(window->Device(), ShapeLibrary{}, log);
    view.Draw(window->BeginFrame(SceneView::Background(list)), list);
    const Image image = window->ReadPixels();
    testing::Keep(image, std::string("loading_") + language);
    // White caption letters in the caption's box, on the dark background.
    const engine::ScreenRect caption =
        w.Find("UI/Caption").GetComponent<engine::RectTransform>()->Rect();
    int white = 0;
    // Rows run from the caption's top edge down, again turning y over: 960 - max.y is the smaller
    // row.
    for (int y = static_cast<int>(960 - caption.max.y); y < static_cast<int>(960 - caption.min.y); ++y) {
      for (int x = static_cast<int>(caption.min.x); x < static_cast<int>(caption.max.x); ++x) {
        const testing::Pixel p = At(image, x, y);
        // All three channels must be bright, so a strongly coloured pixel doesn't count as a
        // letter.
        white += p.r > 200 && p.g > 200 && p.b > 200;
      }
    }
    EXPECT_GT(white, 100) << language;
  }
}

}  // namespace
}  // namespace platform
