// The text atlases stay within their bound however long the game is played:
// ten minutes of random touches, drawn frame by frame through the frame step
// the front ends use, on a 1080 × 1920 screen, where panels growing in and
// out used to leave a new set of atlas pages behind for every size their
// texts passed through.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/ad_words.h"
#include "app/frame_step.h"
#include "engine/ad_service.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "session/game_session.h"
#include "headless.h"
#include "player/player.h"
#include "render/scene_view.h"

namespace platform {

using namespace ::render;
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWidth = 1080, kHeight = 1920;

// Random play: swipes (jumps, which end in deaths and wins and their
// panels), taps anywhere, presses of the buttons on screen, Escape.
class RandomPlayer {
 public:
  RandomPlayer(engine::Runtime& runtime, std::uint64_t seed) : runtime_(runtime), random_(seed) {}

  void Frame(std::int64_t frame) {
    for (std::size_t i = 0; i < due_.size();) {
      if (due_[i].first <= frame) {
        auto action = std::move(due_[i].second);
        due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(i));
        action();
      } else {
        ++i;
      }
    }
    if (frame < next_) return;
    next_ = frame + static_cast<std::int64_t>(Uniform(0.2f, 1.5f) / kFrame);
    engine::TouchTracker& touches = runtime_.touches();
    const engine::Vec2 p{Uniform(0, kWidth), Uniform(0, kHeight)};
    const float pick = Uniform(0, 1);
    if (pick < 0.4f) {
      const engine::Vec2 to{p.x + (Uniform(0, 1) < 0.5f ? -1.0f : 1.0f) * Uniform(60, 500), p.y};
      touches.Down(0, p);
      for (int s = 1; s <= 4; ++s) due_.push_back({frame + s, [&touches, p, to, s] { touches.Move(0, p + (to - p) * (s / 4.0f)); }});
      due_.push_back({frame + 5, [&touches, to] { touches.Up(0, to); }});
    } else if (pick < 0.6f) {
      touches.Down(0, p);
      due_.push_back({frame + 2, [&touches, p] { touches.Up(0, p); }});
    } else if (pick < 0.95f) {
      std::vector<engine::Button*> buttons;
      for (engine::Button* b : runtime_.scene().FindComponents<engine::Button>()) {
        if (b->IsActiveAndEnabled() && b->interactable && b->gameObject().GetComponent<engine::RectTransform>())
          buttons.push_back(b);
      }
      if (buttons.empty()) return;
      engine::Button* b = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random_)];
      const engine::Vec2 c = b->gameObject().GetComponent<engine::RectTransform>()->Rect().Center();
      touches.Down(1, c);
      due_.push_back({frame + 1, [&touches, c] { touches.Up(1, c); }});
    } else {
      runtime_.PressKey("escape");
    }
  }

 private:
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

  engine::Runtime& runtime_;
  std::mt19937_64 random_;
  std::int64_t next_ = 30;
  std::vector<std::pair<std::int64_t, std::function<void()>>> due_;
};

TEST(TextMemory, TenMinutesOfRandomPlayKeepTheAtlasesWithinTheirBound) {
  const struct {
    const char* language;
    std::uint64_t seed;
  } cases[] = {{"en", 7}, {"ru", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    game::Player::_singleton = nullptr;
    game::SessionOptions options;
    options.runtime = {LEAPFIN_ASSET_DIR, "", c.seed, kWidth, kHeight, c.language};
    options.scene = "Gameplay";
    game::GameSession session(options);
    engine::Runtime& runtime = session.runtime();
    session.Load();
    app::FrameStep step(runtime, std::nullopt);
    // The frame's texts are drawn as in a window, onto a canvas the size of
    // the game's screen, but one with no renderer to send its batches to (ten
    // minutes of frames filled by the software renderer take minutes): every
    // glyph is still rasterised into the atlas pages, which are the window
    // renderer's textures.
    auto window = testing::OpenHeadless(16, 16);
    Canvas canvas(nullptr);
    auto view = std::make_unique<SceneView>(window->Device(), LoadGameShapes(LEAPFIN_ASSET_DIR), runtime.log());
    RandomPlayer player(runtime, c.seed);
    const TextRenderer& text = view->Text();
    int mostPages = 0;
    std::int64_t mostBytes = 0;
    const std::int64_t frames = static_cast<std::int64_t>(10 * 60 / kFrame);
    for (std::int64_t frame = 0; frame < frames; ++frame) {
      player.Frame(frame);
      const engine::DrawList& list = step.RunAndDraw(kFrame);
      ASSERT_EQ(step.Failure(), "") << "frame " << frame;
      canvas.SetTarget({kWidth, kHeight});
      // Every text there is: the UI's and the stand-in ads'. (The world,
      // drawn before them in a window, has none.)
      view->DrawUi(canvas, list);
      if (const engine::AdService* ads = runtime.services().ads) view->DrawAds(canvas, *ads, app::AdWordsFor(runtime));
      canvas.Flush();
      mostPages = std::max(mostPages, text.AtlasPageCount());
      mostBytes = std::max(mostBytes, text.AtlasBytes());
    }
    EXPECT_LE(mostPages, TextRenderer::kMostPages);
    EXPECT_LE(mostBytes, std::int64_t{TextRenderer::kMostPages} * TextRenderer::kPageSize * TextRenderer::kPageSize * 4);
    EXPECT_GT(text.RasterisedGlyphs(), 0);
    view.reset();  // its atlases belong to the window's renderer
    runtime.Shutdown();
    game::Player::_singleton = nullptr;
  }
}

}  // namespace
}  // namespace platform
