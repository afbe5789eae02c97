// Every text on the game's screens reads against what is right behind it:
// measured on the drawn picture, the contrast ratio between a text's letters
// and the pixels round their edges (its outline, or whatever lies there) is
// at least 4.5 : 1, at a small and a full-size phone screen. The same for
// the HUD's icons that are lit (the pause button, picked cans).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../game/flow_world.h"
#include "engine/draw_list.h"
#include "headless.h"
#include "render/scene_view.h"

namespace platform {

using namespace ::render;
namespace {

using testing::At;

double Linear(int v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(testing::Pixel p) { return 0.2126 * Linear(p.r) + 0.7152 * Linear(p.g) + 0.0722 * Linear(p.b); }

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

struct Measured {
  double ratio = 0;
  int letters = 0;  // pixels of the letters measured
};

// The item drawn alone in white on black gives its letters (the bright
// pixels) and the band just outside them (dark pixels within two pixels of
// a letter); the ratio is between their median luminances in `frame`.
Measured ContrastOf(render::Screen& window, SceneView& view, const Image& frame, engine::UiItem item) {
  engine::DrawList alone;
  alone.background = {0, 0, 0, 1};
  item.color = {1, 1, 1, 1};
  alone.ui = {item};
  view.Draw(window.BeginFrame({0, 0, 0, 1}), alone);
  const Image mask = window.ReadPixels();
  std::vector<double> letters, around;
  for (int y = 2; y < mask.height - 2; ++y) {
    for (int x = 2; x < mask.width - 2; ++x) {
      const int v = At(mask, x, y).r;
      if (v > 235) {
        letters.push_back(Luminance(At(frame, x, y)));
        continue;
      }
      if (v > 12) continue;
      bool near = false;
      for (int dy = -2; dy <= 2 && !near; ++dy)
        for (int dx = -2; dx <= 2 && !near; ++dx) near = At(mask, x + dx, y + dy).r > 128;
      if (near) around.push_back(Luminance(At(frame, x, y)));
    }
  }
  Measured m;
  m.letters = static_cast<int>(letters.size());
  if (letters.empty() || around.empty()) return m;
  const double a = Median(letters), b = Median(around);
  m.ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
  return m;
}

struct Screen {
  const char* name;
  void (*show)(flow_testing::FlowWorld&);
};

TEST(Contrast, EveryTextAndLitHudIconStandsOutFromWhatIsBehindIt) {
  const Screen screens[] = {
      {"play", [](flow_testing::FlowWorld& w) { w.Play("R"); }},
      {"pause", [](flow_testing::FlowWorld& w) { w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause"); }},
      {"shop",
       [](flow_testing::FlowWorld& w) {
         w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
         w.gm().pausePanel->ShowMoreOptions();
       }},
      {"levels",
       [](flow_testing::FlowWorld& w) {
         w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
         w.gm().pausePanel->ShowLoadLevel();
       }},
      {"restart",
       [](flow_testing::FlowWorld& w) {
         w.Play("L");
         w.StepSeconds(1.7);
       }},
      {"win",
       [](flow_testing::FlowWorld& w) {
         w.Play("RLR");
         w.StepSeconds(1.7);
       }},
      {"dialog", [](flow_testing::FlowWorld& w) { w.gm().dialog->Show(0, nullptr); }},
  };
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
    std::unique_ptr<render::Screen> window = testing::OpenHeadless(size.x, size.y);
    engine::Log log;
    SceneView view(window->Device(), LoadGameShapes(LEAPFIN_ASSET_DIR), log);
    for (const Screen& s : screens) {
      flow_testing::FlowWorld w;
      w.runtime->SetScreenSize(static_cast<float>(size.x), static_cast<float>(size.y));
      w.StepSeconds(0.5);  // the cover over the level's setup gone
      s.show(w);
      w.StepSeconds(1.5);  // panels in, counts counted
      engine::DrawList list;
      engine::CollectDrawList(*w.runtime, list);
      view.Draw(window->BeginFrame(SceneView::Background(list)), list);
      const Image frame = window->ReadPixels();
      const std::string where = std::string(s.name) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
      testing::Keep(frame, "contrast_" + std::string(s.name) + "_" + std::to_string(size.x));
      // What lies under a panel's backdrop (the HUD under the pause panel)
      // is dimmed on purpose and not read; the rest is measured.
      size_t first = 0;
      for (size_t i = 0; i < list.ui.size(); ++i) {
        const engine::UiItem& item = list.ui[i];
        const glm::vec2 box = item.rect.Size();
        if (item.kind == engine::UiItem::Kind::Image && item.color.a >= 0.3f && box.x >= size.x - 1 && box.y >= size.y - 1)
          first = i + 1;
      }
      int texts = 0;
      for (size_t i = first; i < list.ui.size(); ++i) {
        const engine::UiItem& item = list.ui[i];
        const bool text = item.kind == engine::UiItem::Kind::Text;
        const bool litIcon = item.kind == engine::UiItem::Kind::Image && item.sprite->rfind("icon_", 0) == 0 &&
                             item.color.a > 0.99f && item.color.r > 0.99f;
        if (!(text || litIcon) || item.color.a < 0.99f) continue;
        const Measured m = ContrastOf(*window, view, frame, item);
        const std::string what = where + ": " + (text ? "\"" + *item.text + "\"" : *item.sprite);
        if (m.letters < 8) continue;  // too small to hold a measurement (a clipped or tiny mark)
        texts += text;
        EXPECT_GE(m.ratio, 4.5) << what;
      }
      EXPECT_GT(texts, 0) << where;
    }
  }
}

}  // namespace
}  // namespace platform
