// The window's input as the game sees it: SDL events, through the platform's
// translation and the engine's touch tracker, into the touch list of a frame.
#include "platform/desktop_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../game/flow_world.h"
#include "engine/ad_service.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/pause_request.h"
#include "session/components.h"
#include "sdl_events.h"

namespace platform {
namespace {

using namespace test_events;

constexpr double kFrame = 1.0 / 60;
constexpr SDL_TouchID kScreen = 7;  // a touch screen's device id

// A runtime with an empty scene, a window of `size`, and what the desktop
// loop does with one frame's events.
struct Desk {
  explicit Desk(glm::ivec2 size = {400, 800}) : screen(size) {
    game::RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 3}, registry);
    Resize(size);
  }
  void Resize(glm::ivec2 size) {
    screen = size;
    runtime->SetScreenSize(static_cast<float>(size.x), static_cast<float>(size.y));
  }
  // Returns whether the game was asked to pause.
  bool Frame(const std::vector<SDL_Event>& events) {
    PlatformInput input;
    input.width = screen.x;
    input.height = screen.y;
    for (const SDL_Event& e : events) TranslateEvent(e, touches, input);
    const bool pause = FeedInput(input, *runtime, ads);
    runtime->Step(kFrame);
    return pause;
  }

  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  glm::ivec2 screen;
  TouchState touches;
  AdTouchFilter ads;
};

struct Seen {
  long long finger;
  engine::TouchPhase phase;
  float x, y;
};

std::string Describe(const std::vector<engine::Touch>& touches) {
  std::string s;
  for (const engine::Touch& t : touches)
    s += std::to_string(t.fingerId) + " " + engine::TouchPhaseName(t.phase) + " (" + std::to_string(t.position.x) +
         ", " + std::to_string(t.position.y) + ") ";
  return s;
}

// Pixels are y up from the bottom of a 400 × 800 window: SDL's (0.25, 0.25)
// from the top-left is (100, 600).
TEST(DesktopInput, MouseAndFingersBecomeOnePhasePerFramePerFinger) {
  using P = engine::TouchPhase;
  struct Step {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Seen> want;
  };
  const std::vector<Step> steps = {
      {"press", {Mouse(SDL_FINGERDOWN, 0.25f, 0.25f)}, {{0, P::Began, 100, 600}}},
      {"hold still", {}, {{0, P::Stationary, 100, 600}}},
      {"drag", {Mouse(SDL_FINGERMOTION, 0.5f, 0.5f)}, {{0, P::Moved, 200, 400}}},
      {"second finger", {Finger(SDL_FINGERDOWN, kScreen, 4, 0.75f, 0.9f)},
       {{0, P::Stationary, 200, 400}, {5, P::Began, 300, 80}}},
      {"release the mouse, drag the finger",
       {Mouse(SDL_FINGERUP, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, kScreen, 4, 0.5f, 1.0f)},
       {{0, P::Ended, 200, 400}, {5, P::Moved, 200, 0}}},
      {"lift the finger", {Finger(SDL_FINGERUP, kScreen, 4, 0.5f, 1.0f)}, {{5, P::Ended, 200, 0}}},
      {"nothing down", {}, {}},
  };
  Desk desk;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    desk.Frame(step.events);
    const std::vector<engine::Touch>& got = desk.runtime->input().Touches();
    ASSERT_EQ(got.size(), step.want.size()) << Describe(got);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].fingerId, step.want[i].finger) << Describe(got);
      EXPECT_EQ(got[i].phase, step.want[i].phase) << Describe(got);
      EXPECT_FLOAT_EQ(got[i].position.x, step.want[i].x);
      EXPECT_FLOAT_EQ(got[i].position.y, step.want[i].y);
    }
  }
}

TEST(DesktopInput, PuttingTheWindowAwayCancelsHeldFingersAndAsksForAPause) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    bool pause;
    bool cancels;
  };
  const Case cases[] = {
      {"focus lost", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, true, true},
      {"minimised", {WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}, true, true},
      {"escape (the frame step pauses on it)", {Key(SDLK_ESCAPE)}, false, false},
      {"another key", {Key(SDLK_c)}, false, false},
      {"a resize", {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk desk;
    desk.Frame({Mouse(SDL_FINGERDOWN, 0.5f, 0.5f)});
    EXPECT_EQ(desk.Frame(c.events), c.pause);
    ASSERT_EQ(desk.runtime->input().TouchCount(), 1);
    EXPECT_EQ(desk.runtime->input().GetTouch(0).phase,
              c.cancels ? engine::TouchPhase::Canceled : engine::TouchPhase::Stationary);
  }
  Desk desk;
  desk.Frame({Key(SDLK_ESCAPE), Key(SDLK_c)});
  EXPECT_TRUE(desk.runtime->input().KeyPressed("escape"));
  EXPECT_TRUE(desk.runtime->input().KeyPressed("c"));
}

// A button anchored to the top-right corner, as the HUD's pause button is.
engine::Button& CornerButton(engine::Runtime& runtime, int& clicks) {
  engine::GameObject* ui = runtime.scene().CreateObject("UI");
  ui->AddComponent<engine::Canvas>()->referenceSize = {400, 800};
  engine::GameObject* pause = runtime.scene().CreateObject("Pause");
  pause->SetParent(ui);
  auto* rect = pause->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {1, 1};
  rect->offsetMin = {-60, -60};
  rect->offsetMax = {-10, -10};
  pause->AddComponent<engine::Image>();
  auto* button = pause->AddComponent<engine::Button>();
  button->AddListener([&clicks] { ++clicks; });
  return *button;
}

TEST(DesktopInput, ButtonsFollowTheWindowWhenItIsResized) {
  Desk desk;
  int clicks = 0;
  engine::Button& button = CornerButton(*desk.runtime, clicks);
  desk.Frame({});
  // 400 × 800: the button spans x 340..390, y 740..790 (y up).
  EXPECT_EQ(desk.runtime->ui().ButtonAt({365, 765}), &button);

  desk.Resize({1000, 500});  // landscape: the canvas scale is now 500 / 800
  EXPECT_EQ(desk.runtime->ui().ButtonAt({365, 765}), nullptr);
  const engine::Vec2 corner = button.gameObject().GetComponent<engine::RectTransform>()->Rect().Center();
  EXPECT_NEAR(corner.x, 1000 - 35 * 0.625f, 0.01f);
  EXPECT_NEAR(corner.y, 500 - 35 * 0.625f, 0.01f);
  EXPECT_EQ(desk.runtime->ui().ButtonAt(corner), &button);

  // A click where the button is now, made with the mouse in SDL's top-left 0..1 units.
  const float x = corner.x / 1000, y = 1 - corner.y / 500;
  desk.Frame({Mouse(SDL_FINGERDOWN, x, y)});
  desk.Frame({Mouse(SDL_FINGERUP, x, y)});
  EXPECT_EQ(clicks, 1);
  // Where it used to be is empty screen now.
  desk.Frame({Mouse(SDL_FINGERDOWN, 365.0f / 400, 35.0f / 800)});
  desk.Frame({Mouse(SDL_FINGERUP, 365.0f / 400, 35.0f / 800)});
  EXPECT_EQ(clicks, 1);
}

TEST(DesktopInput, AFullScreenAdTakesTheTouchesMadeOnIt) {
  Desk desk;
  engine::LocalAdOptions options;
  options.readyAfterFrames = 0;
  options.adSeconds = 30;
  engine::LocalAdService ads(options, desk.runtime->clock(), desk.runtime->log());
  desk.runtime->services().ads = &ads;
  desk.runtime->services().frameServices.push_back(&ads);
  int clicks = 0;
  CornerButton(*desk.runtime, clicks);
  ads.Initialize("game", true);
  desk.Frame({});
  ads.Show("interstitial");
  ASSERT_TRUE(ads.IsShowing());

  // A tap in the middle of the card reaches neither the game nor its buttons,
  // and a finger already on the ad stays the ad's after the ad has gone.
  desk.Frame({Mouse(SDL_FINGERDOWN, 0.5f, 0.5f)});
  EXPECT_EQ(desk.runtime->input().TouchCount(), 0);
  EXPECT_TRUE(ads.IsShowing());

  // The close control sits in the top-right corner, over the game's button.
  const engine::ScreenRect close = LayOutAds({400, 800}, ads.BannerPlace()).close;
  const float x = close.Center().x / 400, y = 1 - close.Center().y / 800;
  desk.Frame({Finger(SDL_FINGERDOWN, kScreen, 1, x, y)});
  EXPECT_FALSE(ads.IsShowing());
  desk.Frame({Finger(SDL_FINGERUP, kScreen, 1, x, y), Mouse(SDL_FINGERUP, 0.5f, 0.5f)});
  EXPECT_EQ(desk.runtime->input().TouchCount(), 0);
  EXPECT_EQ(clicks, 0);

  // With the ad gone, touches are the game's again, except on the banner.
  desk.Frame({Mouse(SDL_FINGERDOWN, 0.5f, 0.5f)});
  EXPECT_EQ(desk.runtime->input().TouchCount(), 1);
  ads.ShowBanner("banner");
  ASSERT_TRUE(ads.BannerVisible());
  const engine::ScreenRect banner = LayOutAds({400, 800}, ads.BannerPlace()).banner;
  desk.Frame({Finger(SDL_FINGERDOWN, kScreen, 2, banner.Center().x / 400, 1 - banner.Center().y / 800)});
  ASSERT_EQ(desk.runtime->input().TouchCount(), 1);
  EXPECT_EQ(desk.runtime->input().GetTouch(0).fingerId, 0);
  desk.runtime->services().ads = nullptr;
  desk.runtime->services().frameServices.clear();
}

// Without the game's manager (a test scene with only the HUD), pausing
// presses the HUD's pause button, while it is on screen.
TEST(DesktopInput, WithoutTheGameManagerPausingPressesTheHudButton) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "button hidden" : "button shown");
    Desk desk;
    engine::Scene& scene = desk.runtime->scene();
    engine::GameObject* hud = scene.CreateObject("Onscreen Panel");
    engine::GameObject* buttons = scene.CreateObject("Interactive Buttons", hud);
    engine::GameObject* pause = scene.CreateObject("Pause", buttons);
    int clicks = 0;
    pause->AddComponent<engine::Button>()->AddListener([&clicks] { ++clicks; });
    buttons->SetActive(!hidden);
    desk.Frame({});
    game::RequestPause(*desk.runtime);
    EXPECT_EQ(clicks, hidden ? 0 : 1);
  }
}

}  // namespace
}  // namespace platform
