/*
 * Keeps the in-play icons and the worm balance in step with the game. The balance is read from the
 * preferences at creation and at first activation, and UpdateWormsCount writes each change back.
 * Life icons follow the player: the hurt event or UpdateLives copies the count, then UpdateLifesUI
 * redraws. Cans are counted here and start over with ResetWorms.
 */
#include "ui/onscreen_panel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "world/const.h"
#include "player/player.h"
#include "ui/icon_tint.h"

namespace game {

void OnscreenPanel::OnCreate() {
  // The balance is known from creation on (the children from the build), so
  // that the game manager may switch and pay through the HUD whichever of the
  // two starts first, and also when the HUD starts hidden.
  wormsCount = StoredBalance();
  ShowBalance();
}

void OnscreenPanel::OnFirstActivate() {
  // The handle is kept for OnDestroy: the callback captures this and must not outlive the panel.
  hurtSubscription = Player::hurtDelegate.Subscribe([this] { HurtPlayer(); });
  for (engine::Image* can : wormCans) SetIconLit(can, false);
  currentLifes = 3;
  UpdateLifesUI();
  wormsCount = StoredBalance();
  ShowBalance();
  pickedCans = 0;
}

void OnscreenPanel::OnDestroy() { Player::hurtDelegate.Unsubscribe(hurtSubscription); }

void OnscreenPanel::Show() { gameObject().SetActive(true); }

void OnscreenPanel::Hide() { gameObject().SetActive(false); }

void OnscreenPanel::ResetWorms() {
  pickedCans = 0;
  for (engine::Image* can : wormCans) SetIconLit(can, false);
}

void OnscreenPanel::ResetAndHide() {
  gameObject().SetActive(true);
  ResetWorms();
  currentLifes = 3;
  UpdateLifesUI();
  pickedCans = 0;
  gameObject().SetActive(false);
}

void OnscreenPanel::PickOneCan() {
  // A level has three cans; a fourth pick has no icon and earns nothing more.
  if (pickedCans >= WORM_CANS_AMOUNT) {
    log().Write("PickOneCan: all " + std::to_string(WORM_CANS_AMOUNT) + " cans are already picked");
    return;
  }
  // The count before the increment is the index of the next unlit icon: the first pick lights icon
  // 0.
  SetIconLit(wormCans[pickedCans], true);
  pickedCans += 1;
}

int OnscreenPanel::StoredBalance() {
  const int stored = prefs().GetInt(Const::WORMS_AMOUNT_KEY, 0);
  if (stored >= 0) return stored;
  log().Write("Stored " + std::string(Const::WORMS_AMOUNT_KEY) + " " + std::to_string(stored) +
              " is below 0; reading it as 0");
  return 0;
}

void OnscreenPanel::UpdateWormsCount(std::int64_t delta) {
  // The sum is made in 64 bits so that it can pass the int range before the clamp. A balance of 50
  // with -80 gives -30 and is stored as 0; 2147483647 with 100 stays 2147483647.
  const std::int64_t next = static_cast<std::int64_t>(wormsCount) + delta;
  wormsCount = static_cast<int>(std::clamp<std::int64_t>(next, 0, std::numeric_limits<std::int32_t>::max()));
  // Stored and flushed at once: the run may end right after a payment.
  prefs().SetInt(Const::WORMS_AMOUNT_KEY, wormsCount);
  prefs().Flush();
  ShowBalance();
}

void OnscreenPanel::ShowBalance() {
  if (wormsCountText) wormsCountText->text = std::to_string(wormsCount) + "*";
}

void OnscreenPanel::HurtPlayer() {
  // With no player the last known count stays and is drawn again.
  if (Player::_singleton) currentLifes = Player::_singleton->Lifes();
  UpdateLifesUI();
}

void OnscreenPanel::SetBossMode() {
  wormsPanel->SetActive(false);
  lifesPanel->SetActive(true);
}

void OnscreenPanel::SetSimpleMode() {
  wormsPanel->SetActive(true);
  lifesPanel->SetActive(false);
  // Entering a normal level also clears its cans; SetBossMode leaves the count alone.
  ResetWorms();
}

void OnscreenPanel::UpdateLives() {
  if (Player::_singleton) currentLifes = Player::_singleton->Lifes();
  log().Write("SetLives: currentLifes=" + std::to_string(currentLifes));
  UpdateLifesUI();
}

void OnscreenPanel::UpdateLifesUI() {
  log().Write("---- Update Lifes UI ----");
  // Redraws every icon, so gained and lost lives need no separate handling: 3 lives light icons 0
  // to 2 and dim 3 and 4. A count above 5 lights all five.
  for (int j = 0; j < LIFES_AMOUNT; ++j) {
    const bool lit = j < currentLifes;
    SetIconLit(lifes[j], lit);
    log().Write("Life index " + std::to_string(j) + (lit ? " is ENABLED" : " is disabled"));
  }
}

void OnscreenPanel::Bind(engine::TypeBuilder<OnscreenPanel>& type) {
  type.Child("wormsPanel", &OnscreenPanel::wormsPanel, "Worm Cans")
      .Children("wormCans", &OnscreenPanel::wormCans, {"Worm Cans/Worm Can 1", "Worm Cans/Worm Can 2", "Worm Cans/Worm Can 3"})
      .Child("lifesPanel", &OnscreenPanel::lifesPanel, "Player Lifes")
      .Children("lifes", &OnscreenPanel::lifes,
             {"Player Lifes/Life 0", "Player Lifes/Life 1", "Player Lifes/Life 2", "Player Lifes/Life 3", "Player Lifes/Life 4"})
      .Child("wormsCountText", &OnscreenPanel::wormsCountText, "Score/Text")
      .Child("pauseButton", &OnscreenPanel::pauseButton, "Interactive Buttons/Pause");
}

}  // namespace game
