#pragma once
// The gameplay scene in a headless runtime, for tests of the game flow: the
// static events and thresholds reset, prefs preset before the scene starts,
// a local analytics service, and (on request) a local ad service.
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ads_controller.h"
#include "engine/ad_service.h"
#include "engine/analytics_service.h"
#include "engine/loader.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/game_manager.h"
#include "session/components.h"
#include "world/interactive_object.h"
#include "player/player.h"
#include "ui/onscreen_panel.h"
#include "ui/pause_panel.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"
#include "ui/dialog.h"
#include "tutorials/tutorials.h"

namespace flow_testing {

inline void ResetStatics() {
  game::Player::deathDelegate.Clear();
  game::Player::winDelegate.Clear();
  game::Player::hurtDelegate.Clear();
  game::Player::_singleton = nullptr;
  game::GameManager::collectWormDelegate.Clear();
  game::AdsController::adFinishedDelegate.Clear();
  game::AdsController::WINS_BEFORE_AD_SETTINGS = -1;
  game::AdsController::DEATHS_BEFORE_AD_SETTINGS = -1;
}

struct WorldOptions {
  std::map<std::string, std::int32_t> prefs;
  bool withAds = false;
  engine::LocalAdOptions ads;
  // Ad thresholds for the run; high enough by default that no interstitial
  // comes between a test and its panels.
  std::int32_t winsBeforeAd = 1000;
  std::int32_t deathsBeforeAd = 1000;
  // Keep the scene's tutorial table. Without it every level starts in play
  // at once, which is what most tests of the flow want.
  bool tutorials = false;
  // Play the game's own level list instead of the five test levels.
  bool gameLevels = false;
  // The system language the run reports.
  std::string language = "en";
  // Changes to the gameplay scene's data before it is built.
  std::function<void(nlohmann::json&)> editScene;
};

// The game manager's entry in the gameplay scene's data.
inline nlohmann::json& GameManagerData(nlohmann::json& scene) {
  for (auto& object : scene["objects"]) {
    if (object.value("name", "") == "Game Manager") return object["components"][0];
  }
  throw std::runtime_error("no Game Manager in the gameplay scene");
}

inline WorldOptions StoredPrefs(std::map<std::string, std::int32_t> prefs) {
  WorldOptions options;
  options.prefs = std::move(prefs);
  return options;
}

class FlowWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit FlowWorld(WorldOptions options = {}) {
    ResetStatics();
    game::AdsController::WINS_BEFORE_AD_SETTINGS = options.winsBeforeAd;
    game::AdsController::DEATHS_BEFORE_AD_SETTINGS = options.deathsBeforeAd;
    game::RegisterGameComponents(registry);
    engine::RuntimeOptions runtimeOptions{LEAPFIN_ASSET_DIR, "", 7};
    runtimeOptions.language = options.language;
    runtime = std::make_unique<engine::Runtime>(runtimeOptions, registry);
    runtime->log().Capture(true);
    engine::Services& services = runtime->services();
    analytics = services.Own(std::make_shared<engine::LocalAnalyticsService>("", runtime->log()));
    services.analytics = analytics;
    if (options.withAds) {
      ads = services.Own(std::make_shared<engine::LocalAdService>(options.ads, runtime->clock(), runtime->log()));
      services.ads = ads;
      services.frameServices.push_back(ads);
    }
    for (const auto& [key, value] : options.prefs) runtime->prefs().SetInt(key, value);
    nlohmann::json doc = runtime->assets().ReadJson("scenes/Gameplay.json");
    // The flow is tested on five small levels of its own, so that the game's
    // level list can change without touching these tests.
    if (!options.gameLevels) {
      nlohmann::json& levels = GameManagerData(doc)["levels"];
      levels = nlohmann::json::array();
      for (int i = 1; i <= 5; ++i) levels.push_back("levels/flow-test/level" + std::to_string(i) + ".json");
    }
    if (!options.tutorials) {
      for (auto& object : doc["objects"]) {
        if (object.value("name", "") != "Tutorials") continue;
        object["components"][0]["tutorialsArray"] = nlohmann::json::array();
        object["components"][0]["indexes"] = nlohmann::json::array();
      }
    }
    if (options.editScene) options.editScene(doc);
    auto parsed = engine::ParseScene(doc, "scenes/Gameplay.json", runtime->assets(), registry);
    engine::BuildScene(*parsed, runtime->scene());
    // Creation ran with the load; the first frame runs the first activations.
    Step();
  }
  ~FlowWorld() {
    runtime.reset();
    ResetStatics();
  }

  engine::Scene& scene() { return runtime->scene(); }
  game::GameManager& gm() { return *scene().FindComponent<game::GameManager>(true); }
  game::Player& fish() { return *gm().player; }
  game::OnscreenPanel& hud() { return *gm().onscreenPanel; }
  engine::GameObject& Find(const std::string& path) { return *scene().FindPath(path); }
  engine::Button& ButtonAt(const std::string& path) { return *Find(path).GetComponent<engine::Button>(); }
  int Pref(const std::string& key) { return runtime->prefs().GetInt(key); }
  float Now() const { return runtime->clock().Now(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime->Step(kFrame);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  // A swipe from the middle of the screen, as a finger makes it.
  void Swipe(bool left) {
    const float w = runtime->input().ScreenWidth();
    const float h = runtime->input().ScreenHeight();
    const engine::Vec2 from(w * 0.5f, h * 0.4f);
    const engine::Vec2 to(from.x + (left ? -200.0f : 200.0f), from.y);
    runtime->touches().Down(0, from);
    Step();
    runtime->touches().Move(0, (from + to) * 0.5f);
    Step();
    runtime->touches().Up(0, to);
    Step();
  }
  // Swipes and waits for the fish to land (or to give up after a few seconds).
  void Jump(bool left) {
    Swipe(left);
    for (int i = 0; i < 600 && fish().IsFlying(); ++i) Step();
    Step();
  }
  void Play(const std::string& moves) {
    for (char m : moves) Jump(m == 'L');
  }
  // A press and release on the centre of a UI button.
  void Tap(const std::string& path) {
    const engine::Vec2 at = Find(path).GetComponent<engine::RectTransform>()->Rect().Center();
    runtime->touches().Down(1, at);
    Step();
    runtime->touches().Up(1, at);
    Step();
  }

  // A level template from tests/game/data/flow, appended to the game's levels;
  // returns its level index.
  int AddTestLevel(const std::string& file) {
    std::ifstream in(std::string(LEAPFIN_TEST_DIR) + "/game/data/flow/" + file);
    const nlohmann::json doc = nlohmann::json::parse(in);
    testLevels.push_back(engine::ParseTemplate(doc, "flow/" + file, runtime->assets(), registry));
    gm().levels.push_back(testLevels.back().get());
    return gm().LevelCount() - 1;
  }

  // Level objects of the live copy.
  engine::GameObject* LevelObject(const std::string& path) {
    engine::GameObject* level = gm().CurrentLevelObject();
    return level ? level->Find(path) : nullptr;
  }
  int CountLive(const std::string& name) {
    int n = 0;
    scene().ForEachObject([&](engine::GameObject& o) {
      if (o.Name() == name && !o.IsDestroyed()) ++n;
    });
    return n;
  }
  int CountEvents(const std::string& name) const {
    int n = 0;
    for (const auto& e : analytics->Recent()) n += e.name == name;
    return n;
  }
  const engine::AnalyticsEvent* LastEvent(const std::string& name) const {
    const engine::AnalyticsEvent* last = nullptr;
    for (const auto& e : analytics->Recent()) {
      if (e.name == name) last = &e;
    }
    return last;
  }

  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  engine::LocalAnalyticsService* analytics = nullptr;
  engine::LocalAdService* ads = nullptr;
  std::vector<std::unique_ptr<engine::Template>> testLevels;
};

}  // namespace flow_testing
