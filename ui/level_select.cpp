/*
 * Builds the level select and keeps it in step with the player's progress. LoadLevelPanel prepares
 * its pages once, each page makes a grid of cells from a template, and each cell loads its level
 * through the game manager or shivers when locked. Showing the panel passes one LevelProgress down
 * through the pages to the cells, then opens the page of the current level. The cells must exist
 * before progress can reach them, so Prepare comes first.
 */
#include "ui/level_select.h"

#include <algorithm>

#include <cmath>

#include "engine/audio_source.h"
#include "engine/clock.h"
#include "engine/loader.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "world/const.h"
#include "world/game_flow.h"

namespace game {

void LevelItem::InitWithPosition(int x, int y) {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    // Each cell takes a fifth of the width and a sixth of the height. Row 0 gets the highest band,
    // so y is turned round: x 2, y 1 spans 0.4 to 0.6 across and 4/6 to 5/6 up.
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
  if (isClickable) {
    if (gameManager) gameManager->LoadLevelFromUI(levelNumber);
    return;
  }
  // Another click on a locked cell starts the shake again from its full length.
  shakeLeft = SHAKE_SECONDS;
  if (lockedSound) lockedSound->Play();
}

void LevelItem::ShowProgress(const LevelProgress& progress, bool bossLevel) {
  const bool open = progress.IsOpen(levelNumber);
  if (open) {
    Unlock();
  } else {
    Lock();
  }
  if (auto* face = gameObject().GetComponent<engine::Image>()) {
    // The colour of the data, kept before the first dimming.
    if (!colourKept) openColour = face->color;
    colourKept = true;
    // Worked out from the kept colour and not from the present one, so repeated showings do not
    // darken a locked cell further, and a level that opens gets its full colour back.
    face->color = open ? openColour
                       : engine::Color{openColour.r * LOCKED_DIM.r, openColour.g * LOCKED_DIM.g,
                                       openColour.b * LOCKED_DIM.b, openColour.a * LOCKED_DIM.a};
  }
  // A boss fight has no cans to take: its mark stands where they would.
  const int cans = progress.MostCans(levelNumber);
  for (std::size_t i = 0; i < canIcons.size(); ++i) {
    canIcons[i]->gameObject().SetActive(!bossLevel && open);
    // With 2 cans taken, icons 0 and 1 are white and the rest have the not-taken colour.
    canIcons[i]->color = static_cast<int>(i) < cans ? engine::Color{1, 1, 1, 1} : CAN_NOT_TAKEN;
  }
  if (bossMark) bossMark->gameObject().SetActive(bossLevel);
  if (currentMark) currentMark->gameObject().SetActive(levelNumber == progress.Current());
}

void LevelItem::Tick() {
  if (shakeLeft <= 0) return;
  // Unscaled time keeps the shake independent of the game's time scale.
  shakeLeft -= runtime().clock().UnscaledDeltaTime();
  if (shakeLeft <= 0) {
    shakeLeft = 0;
    // Ends exactly at rest: the last sine value would seldom be zero and would leave the cell off
    // its place.
    PlaceShake(0);
    return;
  }
  // A sideways shiver that dies away: "no" in the language of a head.
  const float t = SHAKE_SECONDS - shakeLeft;
  // Falls from 1 to 0 over the shake, shrinking the swing while the sine makes SHAKE_HZ full
  // swings a second.
  const float fade = shakeLeft / SHAKE_SECONDS;
  PlaceShake(SHAKE_PIXELS * fade * std::sin(6.2831853f * SHAKE_HZ * t));
}

// Moves the cell to `dx` from its resting place by adding only the difference from the shift
// already applied. If it stands at 3 and `dx` is 5, both offsets grow by 2; 0 then takes the 5
// back. Moving both offsets alike keeps the width.
void LevelItem::PlaceShake(float dx) {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->offsetMin.x += dx - shakenBy;
  rect->offsetMax.x += dx - shakenBy;
  shakenBy = dx;
}

void LoadLevelSubpanel::Generate(int levelsAmount, GameFlow* gameManager) {
  if (generated || !needGeneration) return;
  generated = true;
  // For 40 levels, a page that starts at 30 makes at most 10 cells; one that starts at 60 would
  // get -20, which is clamped to none.
  const int count = std::clamp(levelsAmount - startIndex, 0, Capacity());
  for (int i = 0; i < count; ++i) {
    engine::GameObject* cell = runtime().scene().Instantiate(*levelItem, levelListPanel);
    LevelItem* item = cell->GetComponent<LevelItem>();
    // Set before InitWithPosition, which writes the cell's visible number from it.
    item->levelNumber = startIndex + i;
    item->gameManager = gameManager;
    cell->SetName("Level " + std::to_string(item->levelNumber + 1));
    // Fills row by row: with 5 across, cell 7 lands in column 2 of row 1.
    item->InitWithPosition(i % horizontal, i / horizontal);
    items.push_back(item);
  }
}

// Changes only the lock and whether the cell can be clicked; colours, cans and marks are left to
// ShowProgress. The level equal to `maxLevel` is unlocked.
void LoadLevelSubpanel::UpdateLocks(int maxLevel) {
  for (LevelItem* item : items) {
    if (item->levelNumber > maxLevel) {
      item->Lock();
    } else {
      item->Unlock();
    }
  }
}

void LoadLevelSubpanel::ShowProgress(const LevelProgress& progress) {
  // Generate gives all cells of a page the same manager, so the first can speak for them. Without
  // a manager no level counts as a boss fight.
  const GameFlow* gm = items.empty() ? nullptr : items.front()->gameManager;
  for (LevelItem* item : items) item->ShowProgress(progress, gm && gm->IsBossLevel(item->levelNumber));
}

void LoadLevelPanel::OnFirstActivate() { Prepare(); }

// Reached from both the first activation and Show. The flag lets the work run once; a second run
// would add the paging listeners again, and one press would call ShowPage twice.
void LoadLevelPanel::Prepare() {
  if (prepared) return;
  prepared = true;
  // Must be read before PageCount, which compares each page's start with it.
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

// Counts the pages in use, from the front. Pages starting at 0, 30 and 60 give 2 for 40 levels, as
// the third starts past the end. A page marked as the last ends the count even if levels remain.
int LoadLevelPanel::PageCount() const {
  int pages = 0;
  for (const LoadLevelSubpanel* page : subpanels) {
    if (page->startIndex >= levelsAmount) break;
    ++pages;
    if (page->isLastSubpanel) break;
  }
  return pages;
}

void LoadLevelPanel::Show(const LevelProgress& progress) {
  gameObject().SetActive(true);
  // Makes sure the cells exist before progress is put on them, whether or not the activation above
  // has already prepared them.
  Prepare();
  for (LoadLevelSubpanel* page : subpanels) page->ShowProgress(progress);
  // The page that holds the level being played.
  int page = 0;
  // The last page that starts at or before the current level wins: with starts 0 and 30, level 34
  // opens page 1.
  for (int i = 0; i < PageCount(); ++i) {
    if (subpanels[i]->startIndex <= progress.Current()) page = i;
  }
  ShowPage(page);
}

void LoadLevelPanel::Hide() { gameObject().SetActive(false); }

void LoadLevelPanel::ShowPage(int index) {
  // An index with no page leaves the present page as it is.
  if (index < 0 || index >= PageCount()) return;
  // Goes through all the subpanels, not just the counted ones, so that unused pages are switched
  // off too.
  for (int i = 0; i < static_cast<int>(subpanels.size()); ++i) subpanels[i]->gameObject().SetActive(i == index);
}

void LoadLevelPanel::UpdateLocks(int maxLevel) {
  for (LoadLevelSubpanel* page : subpanels) page->UpdateLocks(maxLevel);
}

void LevelItem::Bind(engine::TypeBuilder<LevelItem>& type) {
  type.Field("levelNumber", &LevelItem::levelNumber)
      .Field("numberText", &LevelItem::numberText)
      .Field("lockImage", &LevelItem::lockImage)
      .Field("isClickable", &LevelItem::isClickable)
      .Field("canIcons", &LevelItem::canIcons)
      .Field("currentMark", &LevelItem::currentMark)
      .Field("bossMark", &LevelItem::bossMark)
      .Field("lockedSound", &LevelItem::lockedSound)
      .Check([](const LevelItem& item, engine::BuildContext& ctx) {
        for (const engine::Image* can : item.canIcons) {
          if (!can) ctx.Fail("'canIcons' holds a null");
        }
        // Checked in the template's own dry run too: the cells are only made
        // when the level select first opens, long after the scene loaded.
        if (!item.numberText || !item.lockImage) ctx.Fail("a level cell needs 'numberText' and 'lockImage'");
        // InitWithPosition adds its click listener to this Button without testing for it.
        if (!item.gameObject().GetComponent<engine::Button>()) ctx.Fail("a level cell needs a Button on its object");
      });
}

void LoadLevelSubpanel::Bind(engine::TypeBuilder<LoadLevelSubpanel>& type) {
  type.Field("visibleName", &LoadLevelSubpanel::visibleName)
      .Field("vertical", &LoadLevelSubpanel::vertical)
      .Field("horizontal", &LoadLevelSubpanel::horizontal)
      .Field("startIndex", &LoadLevelSubpanel::startIndex)
      .Field("isLastSubpanel", &LoadLevelSubpanel::isLastSubpanel)
      .Field("backButton", &LoadLevelSubpanel::backButton)
      .Field("titleText", &LoadLevelSubpanel::titleText)
      .Field("forwardButton", &LoadLevelSubpanel::forwardButton)
      .Field("levelListPanel", &LoadLevelSubpanel::levelListPanel)
      .Field("needGeneration", &LoadLevelSubpanel::needGeneration)
      .Field("levelItem", &LoadLevelSubpanel::levelItem)
      .Check([](const LoadLevelSubpanel& page, engine::BuildContext& ctx) {
        // The cells place themselves in a grid of 5 columns and 6 rows.
        if (page.horizontal != 5 || page.vertical != 6) ctx.Fail("a page is 5 cells across and 6 down");
        if (page.startIndex < 0) ctx.Fail("'startIndex' must not be negative");
        if (page.needGeneration && !page.levelItem) ctx.Fail("a page that makes its cells needs 'levelItem'");
        if (page.levelItem) {
          // The template is examined as data, before any cell is made from it. The component is
          // matched by its registered type name, so renaming that registration means changing the
          // string here too.
          const auto& parts = page.levelItem->roots.at(0).components;
          const bool cell = std::any_of(parts.begin(), parts.end(), [](const engine::ComponentDesc& c) {
            return c.type->name == "LevelItem";
          });
          if (!cell) ctx.Fail("'levelItem' must be a template whose root has a LevelItem");
        }
        if (!ctx.DryRun() && (!page.backButton || !page.forwardButton || !page.levelListPanel)) {
          ctx.Fail("a page needs 'backButton', 'forwardButton' and 'levelListPanel'");
        }
      });
}

void LoadLevelPanel::Bind(engine::TypeBuilder<LoadLevelPanel>& type) {
  type.Field("subpanels", &LoadLevelPanel::subpanels)
      .Field("gameManager", &LoadLevelPanel::gameManager)
      .Check([](const LoadLevelPanel& panel, engine::BuildContext& ctx) {
        // The checks below follow references to the pages and the manager, so they wait for the
        // real build.
        if (ctx.DryRun()) return;
        if (!panel.gameManager || panel.subpanels.empty()) ctx.Fail("a level select needs 'gameManager' and 'subpanels'");
        int capacity = 0, next = 0;
        for (const LoadLevelSubpanel* page : panel.subpanels) {
          if (!page) ctx.Fail("'subpanels' holds a null");
          // Pages must join without gaps or overlaps, or a level would have no cell or two. With
          // 30 cells each, they start at 0, 30, 60 and so on.
          if (page->startIndex != next) ctx.Fail("each page must start where the one before it ends");
          capacity += page->Capacity();
          next = page->startIndex + page->Capacity();
        }
        // Spare room is allowed, since Generate makes cells only for levels that exist; too little
        // would leave the last levels out of reach here.
        if (capacity < panel.gameManager->LevelCount()) {
          ctx.Fail("the pages hold " + std::to_string(capacity) + " levels, the game has " +
                   std::to_string(panel.gameManager->LevelCount()));
        }
      });
}

}  // namespace game
