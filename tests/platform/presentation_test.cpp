// The effects that answer play, seen as a player sees them: drawn headless
// from the gameplay scene, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../game/flow_world.h"
#include "engine/draw_list.h"
#include "game/state_dump.h"
#include "headless.h"
#include "render/scene_view.h"

namespace platform {

using namespace ::render;
namespace {

using flow_testing::FlowWorld;
using game::GameState;

constexpr int kW = 270, kH = 480;

struct Drawn {
  std::unique_ptr<Screen> window = testing::OpenHeadless(kW, kH);
  engine::Log log;
  SceneView view{window->Device(), LoadGameShapes(LEAPFIN_ASSET_DIR), log};
  engine::DrawList list;

  Image Draw(engine::Runtime& runtime) {
    engine::CollectDrawList(runtime, list);
    view.Draw(window->BeginFrame(SceneView::Background(list)), list);
    return window->ReadPixels();
  }
};

// The gameplay scene on a small screen.
struct Sized : FlowWorld {
  Sized() {
    runtime->SetScreenSize(kW, kH);
    Step();
  }
};

// Pixels that differ clearly between two pictures.
int Differing(const Image& a, const Image& b) {
  int n = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    const int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                  std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
    n += d > 24;
  }
  return n;
}

// The drawn alpha of an object's own image (0 when it is not drawn).
float DrawnAlpha(const engine::DrawList& list, const engine::Image& image) {
  for (const engine::UiItem& item : list.ui) {
    if (item.kind == engine::UiItem::Kind::Image && item.sprite == &image.sprite) return item.color.a;
  }
  return 0;
}

TEST(Presentation, EveryFrameOfADeathLooksDifferent) {
  Sized w;
  Drawn d;
  w.Play("L");  // level 1: a left swipe lands on a death
  ASSERT_EQ(w.gm().State(), GameState::PLAYER_IS_DEAD);
  std::vector<Image> frames;
  for (int i = 0; i < 5 && w.gm().State() == GameState::PLAYER_IS_DEAD; ++i) {
    frames.push_back(d.Draw(*w.runtime));
    testing::Keep(frames.back(), "death_" + std::to_string(i));
    w.StepSeconds(0.28);
  }
  ASSERT_EQ(frames.size(), 5u);
  for (size_t i = 1; i < frames.size(); ++i)
    EXPECT_GT(Differing(frames[i - 1], frames[i]), kW * kH / 50) << "frames " << i - 1 << " and " << i << " of the death";
}

TEST(Presentation, APanelFadesInOverItsFirstFramesAndTakesTapsAtOnce) {
  Sized w;
  Drawn d;
  w.Play("L");
  for (int i = 0; i < 200 && w.gm().State() == GameState::PLAYER_IS_DEAD; ++i) w.Step();
  ASSERT_EQ(w.gm().State(), GameState::GAME_OVER_SCREEN);
  const engine::Image& card = *w.Find("UI/Restart Panel/Card").GetComponent<engine::Image>();
  std::vector<float> alphas;
  for (int i = 0; i < 20; ++i) {
    d.Draw(*w.runtime);
    alphas.push_back(DrawnAlpha(d.list, card));
    w.Step();
  }
  EXPECT_LT(alphas.front(), 0.4f * card.color.a);
  for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GE(alphas[i], alphas[i - 1]) << "frame " << i;
  EXPECT_FLOAT_EQ(alphas.back(), card.color.a);
  // The fade is only drawn: the panel's own colour never changed, and a tap
  // in its first frame restarts as before.
  Sized again;
  again.Play("L");
  for (int i = 0; i < 200 && again.gm().State() == GameState::PLAYER_IS_DEAD; ++i) again.Step();
  again.Tap("UI/Restart Panel/Card");
  EXPECT_EQ(again.gm().State(), GameState::GAMEPLAY);
}

// A panel goes away softly: once hidden, its drawing fades and shrinks over
// the next frames, then is gone. The game is done with it at once, and what
// is still drawn of it takes no taps.
TEST(Presentation, AHiddenPanelFadesAwayAndTakesNoTaps) {
  Sized w;
  Drawn d;
  w.Tap("UI/Onscreen Panel/Interactive Buttons/Pause");
  ASSERT_EQ(w.gm().State(), GameState::PAUSE_SCREEN);
  w.StepSeconds(0.5);
  engine::GameObject& panel = w.Find("UI/Pause Panel");
  const std::string title = panel.Find("Game Title")->GetComponent<engine::Text>()->text;
  const engine::ScreenRect skip = panel.Find("Dynamic Buttons/Skip Level")->GetComponent<engine::RectTransform>()->Rect();
  struct Seen {
    float alpha = 0, size = 0;
    bool overSkip = false;  // something of the panel is drawn where Skip Level was
  };
  auto seen = [&] {
    d.Draw(*w.runtime);
    Seen s;
    for (const engine::UiItem& item : d.list.ui) {
      if (item.kind == engine::UiItem::Kind::Text && *item.text == title && item.color.a > s.alpha) {
        s.alpha = item.color.a;
        s.size = item.fontSize;
      }
      if (item.kind == engine::UiItem::Kind::Image && item.color.a > 0 && item.rect.Contains(skip.Center()) &&
          item.rect.Size().x < 0.9f * kW)
        s.overSkip = true;
    }
    return s;
  };
  const Seen shown = seen();
  ASSERT_GT(shown.alpha, 0.9f);
  const int level = w.gm().currentLevelIndex;
  w.Tap("UI/Pause Panel/Game Title");  // resumes
  EXPECT_EQ(w.gm().State(), GameState::GAMEPLAY) << "the panel is closed for the game at once";
  EXPECT_FALSE(panel.ActiveInHierarchy());
  std::vector<Seen> after;
  for (int i = 0; i < 4; ++i) {
    after.push_back(seen());
    testing::Keep(d.window->ReadPixels(), "panel_out_" + std::to_string(i));
    w.Step();
  }
  EXPECT_GT(after.front().alpha, 0) << "the panel's drawing stays a moment after it is hidden";
  EXPECT_LE(after.front().alpha, shown.alpha);
  for (size_t i = 1; i < after.size(); ++i) {
    EXPECT_LT(after[i].alpha, after[i - 1].alpha) << "frame " << i;
    EXPECT_LT(after[i].size, after[i - 1].size) << "frame " << i;
  }
  // A tap where Skip Level is still drawn goes to the game, not to the button.
  ASSERT_TRUE(seen().overSkip);
  w.runtime->touches().Down(1, skip.Center());
  w.Step();
  w.runtime->touches().Up(1, skip.Center());
  w.Step();
  EXPECT_EQ(w.gm().State(), GameState::GAMEPLAY);
  EXPECT_EQ(w.gm().currentLevelIndex, level);
  EXPECT_FALSE(w.runtime->ui().ModalUp());
  w.StepSeconds(0.2);
  EXPECT_EQ(seen().alpha, 0) << "gone after its fade";
}

TEST(Presentation, TheWinPanelFillsItsCansInTurnAndCountsThePaymentUp) {
  Sized w;
  Drawn d;
  w.Play("RLR");  // level 1 won with its one can
  for (int i = 0; i < 200 && w.gm().State() != GameState::WIN_SCREEN; ++i) w.Step();
  ASSERT_EQ(w.gm().State(), GameState::WIN_SCREEN);
  engine::GameObject& panel = w.Find("UI/Win Panel");
  const engine::Text& worms = *panel.Find("Worms Counter/Worms")->GetComponent<engine::Text>();
  const engine::Image& first = *panel.Find("Worm Cans/Worm Can 1")->GetComponent<engine::Image>();
  const engine::Image& second = *panel.Find("Worm Cans/Worm Can 2")->GetComponent<engine::Image>();
  std::vector<std::string> counts;
  bool firstWaited = false, firstFilled = false;
  for (int i = 0; i < 120; ++i) {
    d.Draw(*w.runtime);
    for (const engine::UiItem& item : d.list.ui) {
      if (item.kind == engine::UiItem::Kind::Text && item.rect.Center() == worms.gameObject().GetComponent<engine::RectTransform>()->Rect().Center() &&
          (counts.empty() || counts.back() != *item.text))
        counts.push_back(*item.text);
      if (item.kind != engine::UiItem::Kind::Image) continue;
      if (item.sprite != &first.sprite && item.sprite != &second.sprite) {
        // The can still to fill, or the one the level left empty, is drawn as an empty slot.
        if (*item.sprite == "slot_empty" && i < 5) firstWaited = true;
      } else if (item.sprite == &first.sprite) {
        firstFilled = true;
      }
      EXPECT_NE(item.sprite, &second.sprite) << "the can the level did not pay shows as an empty slot";
    }
    EXPECT_EQ(worms.text, "+50*") << "the panel's own text stays as the game set it";
    w.Step();
  }
  EXPECT_TRUE(firstWaited);
  EXPECT_TRUE(firstFilled);
  ASSERT_GE(counts.size(), 3u);
  EXPECT_EQ(counts.front(), "+0*");
  EXPECT_EQ(counts.back(), "+50*");
  for (size_t i = 1; i < counts.size(); ++i)
    EXPECT_LT(std::atoi(counts[i - 1].c_str() + 1), std::atoi(counts[i].c_str() + 1)) << counts[i];
}

// A touch is answered in its own frame: a ring under the finger; a tap on a
// jumper (which only a swipe launches) shows the swipe hint, a swipe does not.
TEST(Presentation, APressShowsAtOnceAndATapOnAJumperHintsTheSwipe) {
  Sized w;
  Drawn d;
  const engine::Image& ring = *w.Find("UI/Screen Effects/Touch Ring").GetComponent<engine::Image>();
  const engine::Image& hint = *w.Find("UI/Screen Effects/Swipe Hint").GetComponent<engine::Image>();
  const engine::Image& around = *w.Find("UI/Screen Effects/Object Ring").GetComponent<engine::Image>();
  d.Draw(*w.runtime);
  EXPECT_EQ(DrawnAlpha(d.list, ring), 0);
  const engine::Vec2 at(kW * 0.5f, kH * 0.4f);
  w.runtime->touches().Down(0, at);
  w.Step();
  d.Draw(*w.runtime);
  EXPECT_GT(DrawnAlpha(d.list, ring), 0.5f);
  EXPECT_GT(DrawnAlpha(d.list, around), 0.3f);
  for (const engine::UiItem& item : d.list.ui) {
    if (item.sprite == &ring.sprite) {
      EXPECT_LT(glm::distance(item.rect.Center(), at), 1.0f);
    }
  }
  w.runtime->touches().Up(0, at);
  w.Step();
  float shown = 0;
  for (int i = 0; i < 20; ++i) {
    d.Draw(*w.runtime);
    shown = std::max(shown, DrawnAlpha(d.list, hint));
    w.Step();
  }
  EXPECT_GT(shown, 0.5f) << "a tap on a jumper hints the swipe";
  w.StepSeconds(1.0);
  w.Swipe(false);
  shown = 0;
  for (int i = 0; i < 20; ++i) {
    d.Draw(*w.runtime);
    shown = std::max(shown, DrawnAlpha(d.list, hint));
    w.Step();
  }
  EXPECT_EQ(shown, 0) << "a swipe needs no hint";
}

// A button under a finger is drawn pressed, smaller and darker, until the
// finger lifts; what it does is unchanged.
TEST(Presentation, AHeldButtonIsDrawnPressed) {
  Sized w;
  Drawn d;
  const engine::Image& pause = *w.Find("UI/Onscreen Panel/Interactive Buttons/Pause").GetComponent<engine::Image>();
  auto drawn = [&]() -> engine::UiItem {
    d.Draw(*w.runtime);
    for (const engine::UiItem& item : d.list.ui) {
      if (item.sprite == &pause.sprite) return item;
    }
    ADD_FAILURE() << "the pause button is not drawn";
    return {};
  };
  const engine::UiItem up = drawn();
  const engine::Vec2 at = up.rect.Center();
  w.runtime->touches().Down(1, at);
  w.Step();
  const engine::UiItem held = drawn();
  EXPECT_LT(held.rect.Size().x, up.rect.Size().x);
  EXPECT_LT(held.color.r, up.color.r);
  EXPECT_EQ(pause.color.r, up.color.r) << "the image's own colour is untouched";
  w.runtime->touches().Up(1, at);
  w.Step();
  EXPECT_EQ(w.gm().State(), GameState::PAUSE_SCREEN) << "the release still clicks it";
}

// Preview dots grow into view as they appear, and end at their own size.
TEST(Presentation, PreviewDotsGrowIn) {
  Sized w;
  w.Jump(false);  // level 1: a right hop, then the next tracks are shown dot by dot
  float smallest = 1, largest = 0;
  for (int i = 0; i < 90; ++i) {
    w.scene().ForEachObject([&](engine::GameObject& o) {
      if (o.Name() != "Preview Dot" || !o.ActiveInHierarchy()) return;
      smallest = std::min(smallest, o.LocalScale().x);
      largest = std::max(largest, o.LocalScale().x);
    });
    w.Step();
  }
  EXPECT_LT(smallest, 0.6f);
  EXPECT_GT(largest, 0.99f);
  w.StepSeconds(1.0);
  w.scene().ForEachObject([&](engine::GameObject& o) {
    if (o.Name() == "Preview Dot" && o.ActiveInHierarchy()) {
      EXPECT_FLOAT_EQ(o.LocalScale().x, 1);
    }
  });
}

// The effects only watch: the same play with and without them ends in the
// same state, frame for frame.
TEST(Presentation, PlayIsTheSameWithoutTheEffects) {
  auto run = [](bool effects) {
    flow_testing::WorldOptions options;
    if (!effects) {
      options.editScene = [](nlohmann::json& scene) {
        auto& objects = scene["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
          if (objects[i].value("template", "") == "templates/play_effects.json") objects.erase(i--);
        }
      };
    }
    FlowWorld w(options);
    EXPECT_EQ(w.scene().FindPath("Play Effects") != nullptr, effects);
    w.runtime->SetScreenSize(kW, kH);
    w.Play("RL");
    w.Play("L");
    for (int i = 0; i < 200 && w.gm().State() == GameState::PLAYER_IS_DEAD; ++i) w.Step();
    w.Tap("UI/Restart Panel/Card");
    w.Play("RLR");
    w.StepSeconds(2.0);
    EXPECT_EQ(w.gm().State(), GameState::WIN_SCREEN);
    return game::DumpState(*w.runtime);
  };
  const nlohmann::json with = run(true), without = run(false);
  EXPECT_EQ(with, without) << with.dump(1) << "\n---\n" << without.dump(1);
}

}  // namespace
}  // namespace platform
