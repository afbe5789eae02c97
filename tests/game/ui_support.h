#pragma once
// Shared by the tests of the HUD, panels, menus, tutorials, ads and
// analytics: a runtime with the game's components, panels placed from their
// templates into a canvas, icon read-outs, a scratch data folder, and the
// ad controller's shared thresholds reset around every case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ads/ads_controller.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/services_setup.h"
#include "engine/ui.h"
#include "world/const.h"
#include "session/components.h"

namespace ui_testing {

// A folder of its own for one test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("leapfin-ui-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }

 private:
  std::filesystem::path path_;
};

inline void ResetAdStatics() {
  game::AdsController::WINS_BEFORE_AD_SETTINGS = -1;
  game::AdsController::DEATHS_BEFORE_AD_SETTINGS = -1;
  game::AdsController::adFinishedDelegate.Clear();
}

// A runtime over the game's assets; `dataDir` empty keeps nothing on disk.
struct UiWorld {
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  engine::GameObject* canvas = nullptr;

  explicit UiWorld(std::string dataDir = {}) {
    game::RegisterGameComponents(registry);
    runtime =
        std::make_unique<engine::Runtime>(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, std::move(dataDir), 1}, registry);
    runtime->log().Capture(true);
    canvas = scene().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  engine::Scene& scene() { return runtime->scene(); }
  // A copy of a template under the canvas.
  engine::GameObject* Place(const std::string& templatePath) {
    return scene().Instantiate(runtime->assets().LoadTemplate(templatePath), canvas);
  }
  void Step(int frames = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) runtime->Step(dt);
  }
  bool Logged(const std::string& text) const { return runtime->log().Contains(text); }
};

inline bool IsLit(const engine::GameObject& root, const std::string& path) {
  const engine::GameObject* icon = root.Find(path);
  EXPECT_NE(icon, nullptr) << path;
  if (!icon) return false;
  const engine::Color color = icon->GetComponent<engine::Image>()->color;
  EXPECT_TRUE(color == game::Const::WORM_CAN_ACTIVE_COLOR || color == game::Const::WORM_CAN_INACTIVE_COLOR) << path;
  return color == game::Const::WORM_CAN_ACTIVE_COLOR;
}

// "101" for icons <prefix><first>, <prefix><first + 1>, ...: lit or dark.
inline std::string Icons(const engine::GameObject& root, const std::string& prefix, int first, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += IsLit(root, prefix + std::to_string(first + i)) ? '1' : '0';
  return out;
}

inline const std::string& TextAt(const engine::GameObject& root, const std::string& path) {
  return root.Find(path)->GetComponent<engine::Text>()->text;
}

}  // namespace ui_testing
