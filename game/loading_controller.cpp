/*
 * Drives the loading screen: the first activation starts a routine that looks at a background
 * scene load once a frame, moves the bar to match and reports a failure at the end. Apart from
 * that, the caption switches itself to Russian when it is created. The Bind functions tie the data
 * fields to members and check them.
 */
#include "game/loading_controller.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "ui/localization.h"

namespace game {

void LoadingController::OnFirstActivate() { StartRoutine(LoadScene("Gameplay")); }

// Taken by value so that the routine owns the name: it is read again after the frames spent
// waiting, when a caller's temporary would be gone.
engine::Routine LoadingController::LoadScene(std::string sceneName) {
  const std::shared_ptr<engine::SceneLoad> operation = runtime().LoadSceneAsync(sceneName);
  while (!operation->IsDone()) {
    char progress[32];
    std::snprintf(progress, sizeof progress, "%.2f", operation->Progress());
    log().Write(std::string("Loading progress: ") + progress);
    // Only the right edge moves. With anchorMin.x at 0.2 and progress 0.5 it lands on 0.2 + 0.6 *
    // 0.5 = 0.5.
    progressBar->anchorMax = {progressBar->anchorMin.x + hundredPercent * operation->Progress(), progressBar->anchorMax.y};
    co_await engine::NextFrame();
  }
  // A load that worked has replaced this scene before the routine could see
  // it done; one that failed leaves the player on this screen for ever.
  if (!operation->Error().empty()) {
    runtime().Fail("LoadingController: the scene \"" + sceneName + "\" did not load: " + operation->Error());
  }
}

void LoadingLocalization::OnCreate() {
  if (!IsRussian(runtime().Language(), false)) return;
  // Used without a null test: the check in Bind refuses an object that has no Text.
  engine::Text* caption = gameObject().GetComponent<engine::Text>();
  caption->font = russianFont;
  caption->text = kRussianCaption;
}

void LoadingController::Bind(engine::TypeBuilder<LoadingController>& type) {
  type.Field("progressBar", &LoadingController::progressBar)
      .Check([](const LoadingController& c, engine::BuildContext& ctx) {
        if (!ctx.DryRun() && !c.progressBar) ctx.Fail("'progressBar' must name the bar's rect");
      });
}

void LoadingLocalization::Bind(engine::TypeBuilder<LoadingLocalization>& type) {
  type.Field("russianFont", &LoadingLocalization::russianFont)
      .Check([](const LoadingLocalization& l, engine::BuildContext& ctx) {
        // Plain data, so this is checked in a dry run too, unlike the Text on the object.
        if (l.russianFont.empty()) ctx.Fail("'russianFont' must name a font with Cyrillic glyphs");
        if (!ctx.DryRun() && !l.gameObject().GetComponent<engine::Text>()) {
          ctx.Fail("a loading localization belongs on an object with a Text");
        }
      });
}

}  // namespace game
