#include "ui/level_select.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/const.h"
#include "game/game_manager.h"

namespace game {

void LevelItem::InitWithPosition(int x, int y) {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    rect->anchorMin = {0.2f * static_cast<float>(x), static_cast<float>(5 - y) / 6.0f};
    rect->anchorMax = {0.2f * static_cast<float>(x + 1), static_cast<float>(6 - y) / 6.0f};
  }
  numberText->text = std::to_string(levelNumber + 1);
  gameObject().GetComponent<engine::Button>()->AddListener([this] { Click(); });
}

void LevelItem::Lock() {
  lockImage->SetEnabled(true);
  isClickable = false;
}

void LevelItem::Unlock() {
  lockImage->SetEnabled(false);
  isClickable = true;
}

void LevelItem::Click() {
  if (isClickable && gameManager) gameManager->LoadLevelFromUI(levelNumber);
}

void LoadLevelSubpanel::Generate(int levelsAmount, GameManager* gameManager) {
  if (generated || !needGeneration) return;
  generated = true;
  const int count = std::clamp(levelsAmount - startIndex, 0, Capacity());
  for (int i = 0; i < count; ++i) {
    engine::GameObject* cell = runtime().scene().Instantiate(*levelItem, levelListPanel);
    LevelItem* item = cell->GetComponent<LevelItem>();
    item->levelNumber = startIndex + i;
    item->gameManager = gameManager;
    cell->SetName("Level " + std::to_string(item->levelNumber + 1));
    item->InitWithPosition(i % horizontal, i / horizontal);
    items.push_back(item);
  }
}

void LoadLevelSubpanel::UpdateLocks(int maxLevel) {
  for (LevelItem* item : items) {
    if (item->levelNumber > maxLevel) {
      item->Lock();
    } else {
      item->Unlock();
    }
  }
}

void LoadLevelPanel::OnFirstActivate() { Prepare(); }

void LoadLevelPanel::Prepare() {
  if (prepared) return;
  prepared = true;
  levelsAmount = gameManager->LevelCount();
  const int pages = PageCount();
  for (int i = 0; i < static_cast<int>(subpanels.size()); ++i) {
    LoadLevelSubpanel* page = subpanels[i];
    page->Generate(levelsAmount, gameManager);
    // Paging buttons only where there is a page to go to.
    page->backButton->gameObject().SetActive(i > 0 && i < pages);
    page->forwardButton->gameObject().SetActive(i + 1 < pages && !page->isLastSubpanel);
    page->backButton->AddListener([this, i] { ShowPage(i - 1); });
    page->forwardButton->AddListener([this, i] { ShowPage(i + 1); });
  }
}

int LoadLevelPanel::PageCount() const {
  int pages = 0;
  for (const LoadLevelSubpanel* page : subpanels) {
    if (page->startIndex >= levelsAmount) break;
    ++pages;
    if (page->isLastSubpanel) break;
  }
  return pages;
}

void LoadLevelPanel::Show(int maxLevel) {
  gameObject().SetActive(true);
  Prepare();
  UpdateLocks(maxLevel);
  ShowPage(0);
}

void LoadLevelPanel::Hide() { gameObject().SetActive(false); }

void LoadLevelPanel::ShowPage(int index) {
  if (index < 0 || index >= PageCount()) return;
  shownPage = index;
  for (int i = 0; i < static_cast<int>(subpanels.size()); ++i) subpanels[i]->gameObject().SetActive(i == index);
}

void LoadLevelPanel::UpdateLocks(int maxLevel) {
  for (LoadLevelSubpanel* page : subpanels) page->UpdateLocks(maxLevel);
}

}  // namespace game
