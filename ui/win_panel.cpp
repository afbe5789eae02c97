/*
 * Fills the panel with a level's reward: one of two icon rows is shown and the other hidden, so
 * either method can follow the other.
 */
#include "ui/win_panel.h"

#include <string>

#include "engine/object.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "ui/icon_tint.h"

namespace game {

void WinPanel::Show(int pickedCans, int priceForCan) {
  gameObject().SetActive(true);
  wormsPanel->SetActive(true);
  lifesPanel->SetActive(false);
  // Lights from the left: 2 cans light icons 0 and 1 and leave 2 unlit.
  for (int i = 0; i < WORM_CANS_AMOUNT; ++i) SetIconLit(wormCans[i], i < pickedCans);
  // Widened before multiplying, so a large product does not overflow int. 2 cans at 50 give
  // "+100*".
  wormsCountText->text = "+" + std::to_string(static_cast<long long>(pickedCans) * priceForCan) + "*";
}

void WinPanel::ShowForBoss(int amount, int priceForLife) {
  gameObject().SetActive(true);
  wormsPanel->SetActive(false);
  lifesPanel->SetActive(true);
  // An amount of 7 lights all five icons, while the text still counts 7.
  for (int i = 0; i < LIFES_AMOUNT; ++i) SetIconLit(lifes[i], i < amount);
  wormsCountText->text = "+" + std::to_string(static_cast<long long>(amount) * priceForLife) + "*";
}

void WinPanel::Bind(engine::TypeBuilder<WinPanel>& type) {
  // The order of the paths is the order in which icons light.
  type.Child("wormsPanel", &WinPanel::wormsPanel, "Worm Cans")
      .Children("wormCans", &WinPanel::wormCans, {"Worm Cans/Worm Can 1", "Worm Cans/Worm Can 2", "Worm Cans/Worm Can 3"})
      .Child("lifesPanel", &WinPanel::lifesPanel, "Lifes Panel")
      .Children("lifes", &WinPanel::lifes,
             {"Lifes Panel/Life 0", "Lifes Panel/Life 1", "Lifes Panel/Life 2", "Lifes Panel/Life 3", "Lifes Panel/Life 4"})
      .Child("wormsCountText", &WinPanel::wormsCountText, "Worms Counter/Worms");
}

}  // namespace game
