/*
 * Adds the interface's part of the state dump: which panels are up, the HUD's counters and the
 * state of the ads. Each part looks its component up in the scene and copes with its absence, so a
 * scene without the full game still dumps.
 */
#include "game/ui_state_dump.h"

#include <nlohmann/json.hpp>

#include "ads/ads_controller.h"
#include "engine/ad_service.h"
#include "engine/object.h"
#include "game/game_manager.h"
#include "tutorials/tutorials.h"
#include "ui/dialog.h"
#include "ui/onscreen_panel.h"
#include "ui/pause_panel.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"

namespace game {

namespace {

// False both for a panel the scene does not have and for one hidden by itself or by a parent.
template <class T>
bool Shown(const engine::Scene& scene) {
  const T* panel = scene.FindComponent<T>(true);
  return panel && panel->gameObject().ActiveInHierarchy();
}

}  // namespace

void DumpUiState(engine::Runtime& runtime, nlohmann::json& out) {
  const engine::Scene& scene = runtime.scene();
  const Tutorials* tutorials = scene.FindComponent<Tutorials>(true);
  // A braced list of pairs that each start with a string becomes a JSON object. This assignment
  // replaces the whole entry, so "cover" has to be added after it.
  out["panels"] = {
      {"hud", Shown<OnscreenPanel>(scene)},    {"win", Shown<WinPanel>(scene)},
      {"restart", Shown<RestartPanel>(scene)}, {"pause", Shown<PausePanel>(scene)},
      {"dialog", Shown<Dialog>(scene)},        {"tutorial", tutorials && tutorials->IsTutorialShown()},
  };
  // The level's cover (its number, shown while a level is set up), where the game has one.
  if (const GameManager* manager = scene.FindComponent<GameManager>(true); manager && manager->loadingPanel) {
    out["panels"]["cover"] = manager->loadingPanel->ActiveInHierarchy();
  }
  // Without a HUD both keys are left out, which a reader can tell from a count of 0.
  if (const OnscreenPanel* hud = scene.FindComponent<OnscreenPanel>(true)) {
    out["wormsCount"] = hud->wormsCount;
    out["pickedCans"] = hud->pickedCans;
  }
  // The two limits are constants of the class, so they are dumped even when the scene has no
  // controller.
  nlohmann::json ads = {
      {"winsBeforeAd", AdsController::WINS_BEFORE_AD_SETTINGS},
      {"deathsBeforeAd", AdsController::DEATHS_BEFORE_AD_SETTINGS},
  };
  if (const AdsController* controller = scene.FindComponent<AdsController>(true)) {
    ads["winsCountForAd"] = controller->WinsCountForAd();
    ads["deathsCountForAd"] = controller->DeathsCountForAd();
    ads["isAdsReady"] = controller->IsAdsReady();
    ads["noAds"] = controller->noAds;
  }
  if (const engine::AdService* service = runtime.services().ads) {
    // Null means that no ad is up, while a missing key means that there is no ad service. Both
    // branches are wrapped in json because the conditional needs one common type.
    ads["showing"] = service->IsShowing() ? nlohmann::json(service->ShownPlacement()) : nlohmann::json(nullptr);
    ads["banner"] = service->BannerVisible();
  }
  out["ads"] = ads;
}

}  // namespace game
