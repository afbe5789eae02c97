// Every text of every screen fits its box at its own size, in English and in
// Russian, on a small and a large phone: the front end may wrap a line at a
// space, but never has to shrink a text (nor let it spill out of its box).
#include <gtest/gtest.h>

#include <string>

#include "../game/flow_world.h"
#include "engine/draw_list.h"
#include "headless.h"
#include "render/scene_view.h"
#include "ui/localization.h"

namespace platform {

using namespace ::render;
namespace {

using Message = game::LocalizationController::TutorialMessage;

// Shows every panel at once: the boxes are what is checked, not what covers what.
void ShowEveryScreen(flow_testing::FlowWorld& w) {
  for (const char* path : {"UI/Pause Panel", "UI/Pause Panel/More Options", "UI/Win Panel", "UI/Win Panel/Lifes Panel",
                           "UI/Restart Panel", "UI/Dialog", "UI/Tutorial Camera", "UI/Loading Panel"}) {
    w.Find(path).SetActive(true);
  }
  w.Find("UI/Pause Panel/Level Select").SetActive(true);
  w.Step();  // the level select makes its cells
}

TEST(UiTexts, EveryTextFitsItsBoxInBothLanguagesAndSizes) {
  std::unique_ptr<Screen> window = testing::OpenHeadless(64, 64);
  engine::Log log;
  SceneView view(window->Device(), ShapeLibrary{}, log);
  for (const char* language : {"en", "ru"}) {
    for (const glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(1080, 1920)}) {
      flow_testing::WorldOptions options;
      options.language = language;
      flow_testing::FlowWorld w(options);
      w.runtime->SetScreenSize(screen.x, screen.y);
      ShowEveryScreen(w);
      engine::Text& tip = *w.Find("UI/Tutorial Button/Tip").GetComponent<engine::Text>();
      auto checkAll = [&](const std::string& what) {
        engine::DrawList list;
        engine::CollectDrawList(*w.runtime, list);
        int texts = 0;
        for (const engine::UiItem& item : list.ui) {
          if (item.kind != engine::UiItem::Kind::Text || item.text->empty()) continue;
          ++texts;
          const FittedText& fitted = view.FitUiText(item);
          EXPECT_FLOAT_EQ(fitted.size, item.fontSize)
              << language << " " << screen.x << "x" << screen.y << " " << what << ": \"" << *item.text
              << "\" is too large for its " << item.rect.Size().x << " x " << item.rect.Size().y << " box";
        }
        EXPECT_GT(texts, 20) << what;
      };
      game::Dialog& dialog = *w.gm().dialog;
      dialog.Show(0, nullptr);
      checkAll("dialog 0");
      dialog.Show(1, nullptr);
      checkAll("dialog 1");
      for (int m = 0; m <= 7; ++m) {
        tip.text = game::LocalizationController::LocalizedMessage(static_cast<Message>(m), language);
        checkAll("tip " + std::to_string(m));
      }
    }
  }
}

}  // namespace
}  // namespace platform
