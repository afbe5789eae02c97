/*
 * Reads the saved progress once, in the constructor, and answers from that copy; progress saved
 * later needs a new object.
 */
#include "ui/level_progress.h"

#include <algorithm>
#include <string>

#include "engine/prefs.h"
#include "world/const.h"
#include "ui/onscreen_panel.h"

namespace game {

LevelProgress::LevelProgress(const engine::PreferenceStore& prefs, int levelCount, int currentLevel)
    : current_(currentLevel), maxLevel_(prefs.GetInt(Const::MAX_LEVEL_PREFS_KEY)) {
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  cans_.assign(static_cast<std::size_t>(std::max(levelCount, 0)), -1);
  for (int i = 0; i < levelCount; ++i) {
    const std::string key = Const::LEVEL_CANS_PREFS_KEY + std::to_string(i);
    // A present key means a win, even with 0 cans; clamping keeps a negative value from reading as
    // not won.
    if (prefs.HasKey(key)) cans_[i] = std::clamp(prefs.GetInt(key), 0, OnscreenPanel::WORM_CANS_AMOUNT);
  }
}

bool LevelProgress::IsWon(int index) const {
  return index >= 0 && index < static_cast<int>(cans_.size()) && cans_[index] >= 0;
}

int LevelProgress::MostCans(int index) const { return IsWon(index) ? cans_[index] : 0; }

bool LevelProgress::IsOpen(int index) const {
  if (index < 0) return false;
  if (index <= current_ || index <= maxLevel_) return true;
  if (maxLevel_ > 0 && index == maxLevel_ + 1) return true;
  return IsWon(index) || IsWon(index - 1);
}

}  // namespace game
