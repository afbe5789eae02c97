#pragma once
// The level-select screen, opened from the pause menu's load-level button:
// pages of level cells in a grid of 5 columns and 6 rows, back and forward
// buttons between pages when the game has more levels than a page holds,
// and locks on the levels the player has not reached ("MAX_LEVEL").
//
//   LoadLevelPanel      the screen: its pages, which one shows, the locks
//   LoadLevelSubpanel   one page: makes its cells from a template
//   LevelItem           one cell: its place in the grid, number, lock, click
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine

namespace game {

class GameManager;

class LevelItem : public engine::Component {
 public:
  // Editor fields.
  int levelNumber = 0;  // zero-based
  engine::Text* numberText = nullptr;
  engine::Image* lockImage = nullptr;
  bool isClickable = false;
  // Who loads the level of a clickable cell; the page sets it.
  GameManager* gameManager = nullptr;

  // Column x from the left (0 to 4), row y from the top (0 to 5): the cell
  // fills that cell of its parent's grid and shows its number from 1. Each
  // call registers the click once more; the page calls it once per cell.
  void InitWithPosition(int x, int y);
  void Lock();
  void Unlock();
  // Loads the cell's level when it is unlocked; a locked cell does nothing.
  void Click();
};

class LoadLevelSubpanel : public engine::Component {
 public:
  // Editor fields.
  std::string visibleName;
  int vertical = 6;    // rows
  int horizontal = 5;  // columns
  int startIndex = 0;  // level of the first cell
  bool isLastSubpanel = false;
  engine::Button* backButton = nullptr;
  engine::Text* titleText = nullptr;
  engine::Button* forwardButton = nullptr;
  engine::GameObject* levelListPanel = nullptr;  // the cells' parent
  bool needGeneration = true;
  const engine::Template* levelItem = nullptr;  // the cell to copy

  int Capacity() const { return vertical * horizontal; }
  // Makes the cells of levels startIndex.. (at most a page, fewer than
  // `levelsAmount`), once.
  void Generate(int levelsAmount, GameManager* gameManager);
  // Locks the cells above `maxLevel`, unlocks the others.
  void UpdateLocks(int maxLevel);
  const std::vector<LevelItem*>& Items() const { return items; }

 private:
  std::vector<LevelItem*> items;
  bool generated = false;
};

class LoadLevelPanel : public engine::Component {
 public:
  // Editor fields.
  std::vector<LoadLevelSubpanel*> subpanels;
  GameManager* gameManager = nullptr;
  // The game manager's level count, read at first activation.
  int levelsAmount = 0;

  void OnFirstActivate() override;
  // Shows the screen on its first page, with the locks of `maxLevel`.
  void Show(int maxLevel);
  void Hide();
  void ShowPage(int index);
  void UpdateLocks(int maxLevel);
  // The pages that have levels on them.
  int PageCount() const;
  int ShownPage() const { return shownPage; }

 private:
  void Prepare();
  bool prepared = false;
  int shownPage = 0;
};

}  // namespace game
