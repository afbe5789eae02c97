// The loading scene: the bar follows the gameplay scene's load, the caption
// speaks the player's language, and a load that fails ends the game with an
// error instead of leaving the player on the loading screen.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/loading_controller.h"
#include "session/components.h"
#include "ui/localization.h"
#include "ui_support.h"

namespace {

namespace fs = std::filesystem;

// Runs the loading scene on its own runtime, with a choice of language and asset folder. The
// registry is declared before the runtime, so it is destroyed after it.
struct LoadingWorld {
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;

  explicit LoadingWorld(const std::string& language = "en", const std::string& assetDir = LEAPFIN_ASSET_DIR) {
    // The ad state is static and outlives a world, so it is cleared on the way in and on the way
    // out; otherwise one test could see what another left.
    ui_testing::ResetAdStatics();
    game::RegisterGameComponents(registry);
    engine::RuntimeOptions options{assetDir, "", 1};
    options.language = language;
    runtime = std::make_unique<engine::Runtime>(options, registry);
    // Capturing starts before the scene is loaded, so that lines logged during the load are kept
    // too.
    runtime->log().Capture(true);
    runtime->LoadScene("Loading");
  }
  ~LoadingWorld() {
    // The runtime goes first, so that whatever its teardown does to the statics is cleared
    // afterwards.
    runtime.reset();
    ui_testing::ResetAdStatics();
  }
  engine::Text& Caption() { return *runtime->scene().FindPath("UI/Caption")->GetComponent<engine::Text>(); }
};

TEST(Loading, TheBarFollowsTheLoadUntilTheGameplaySceneTakesOver) {
  LoadingWorld w;
  const engine::RectTransform& bar = *w.runtime->scene().FindPath("UI/Progress Bar")->GetComponent<engine::RectTransform>();
  const float left = bar.anchorMin.x, top = bar.anchorMax.y;
  bool sawHalf = false;
  for (int frame = 0; frame < 20 && w.runtime->scene().Name() == "Loading"; ++frame) {
    w.runtime->Step(1.0 / 60);
    // The bar belongs to the loading scene, so the reference must not be used once another scene
    // has taken over.
    if (w.runtime->scene().Name() != "Loading") break;
    const std::string& last = w.runtime->log().Captured().back();
    if (last.find("Loading progress: 0.50") == std::string::npos) continue;
    sawHalf = true;
    // Progress 0.5: the right anchor 0.3 to the right of the left one.
    EXPECT_NEAR(bar.anchorMax.x - bar.anchorMin.x, 0.3f, 1e-6f);
    EXPECT_EQ(bar.anchorMin.x, left);
    EXPECT_EQ(bar.anchorMax.y, top);
  }
  // Frames without the 0.50 line are skipped, so without this flag the test could pass with the
  // bar never checked.
  EXPECT_TRUE(sawHalf);
  EXPECT_EQ(w.runtime->scene().Name(), "Gameplay");
  EXPECT_FALSE(w.runtime->QuitRequested());
}

TEST(Loading, TheCaptionSpeaksThePlayersLanguage) {
  struct Case {
    const char* language;
    bool forceEnglish;
    const char* text;
    const char* font;
  };
  const Case cases[] = {
      {"en", false, "loading", "sans"},
      {"de", false, "loading", "sans"},
      {"ru", false, "загрузка", "sans-condensed"},
      // The main localization's switch is not the loading caption's business.
      {"ru", true, "загрузка", "sans-condensed"},
  };
  for (const Case& c : cases) {
    // Set before the world is built, because the caption is read straight after the scene loads,
    // with no step. The switch is static, so it is put back to false after the loop.
    game::LocalizationController::forceEnglish = c.forceEnglish;
    LoadingWorld w(c.language);
    EXPECT_EQ(w.Caption().text, c.text) << c.language;
    EXPECT_EQ(w.Caption().font, c.font) << c.language;
  }
  game::LocalizationController::forceEnglish = false;
}

// Gives an empty string for a file that cannot be opened, so a missing file shows up as a failed
// search for its text.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Loading, AGameplaySceneThatDoesNotLoadEndsTheGameWithItsReason) {
  ui_testing::ScratchDir dir;
  // A small asset folder with the real loading scene and a gameplay scene that is valid JSON but
  // has the unknown field "colour". Loading therefore starts normally and fails at the second
  // scene.
  fs::create_directories(dir.File("assets/scenes"));
  fs::copy_file(std::string(LEAPFIN_ASSET_DIR) + "/scenes/Loading.json", dir.File("assets/scenes/Loading.json"));
  dir.Write("assets/scenes/Gameplay.json", R"({"scene": "Gameplay", "objects": [{"name": "A", "colour": 1}]})");

  // In the game: the runtime gives up with the reason.
  {
    LoadingWorld w("en", dir.File("assets"));
    for (int frame = 0; frame < 20 && !w.runtime->QuitRequested(); ++frame) w.runtime->Step(1.0 / 60);
    EXPECT_TRUE(w.runtime->QuitRequested());
    EXPECT_NE(w.runtime->Failure().find("\"Gameplay\" did not load"), std::string::npos) << w.runtime->Failure();
    EXPECT_NE(w.runtime->Failure().find("colour"), std::string::npos) << w.runtime->Failure();
  }
  // The program: exit code 1 and the reason on stderr, well before its 60 seconds.
  const std::string command = std::string("'") + LEAPFIN_BINARY + "' --headless --asset-dir '" + dir.File("assets") +
                              "' --data-dir '" + dir.File("data") + "' 2>'" + dir.File("err") + "' >/dev/null";
  const int status = std::system(command.c_str());
  // system() returns a wait status, and its exit code means something only if the program ended by
  // itself rather than by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string err = Read(dir.File("err"));
  EXPECT_NE(err.find("\"Gameplay\" did not load"), std::string::npos) << err;
  EXPECT_NE(err.find("Gameplay.json"), std::string::npos) << err;
}

}  // namespace
