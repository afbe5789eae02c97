#pragma once
// What the level select shows of the player's progress, read from the store:
// the level being played, the highest one recorded ("MAX_LEVEL"), and the
// most cans taken on each level won ("LEVEL_CANS_<index>").
//
// A level is open when it is the one being played or below it, at or below
// the highest one recorded, won, or the one after a won level. "MAX_LEVEL" is
// the index of the last level won (or skipped) before the highest move on, so
// 0 also means "nothing won yet": the level after it opens only from 1 up.
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace game {

class LevelProgress {
 public:
  LevelProgress() = default;
  LevelProgress(const engine::PreferenceStore& prefs, int levelCount, int currentLevel);

  bool IsOpen(int index) const;
  bool IsWon(int index) const;
  // The most cans taken in a win, 0 for a level not won.
  int MostCans(int index) const;
  int Current() const { return current_; }

 private:
  int current_ = 0;
  int maxLevel_ = 0;
  std::vector<int> cans_;  // by level; -1 where not won
};

}  // namespace game
