#pragma once
// The level-select screen, opened from the pause menu's load-level button:
// pages of level cells in a grid of 5 columns and 6 rows, back and forward
// buttons between pages when the game has more levels than a page holds,
// and the player's progress on each cell: the most cans taken, the level
// being played, the boss fights, and the levels not open yet dimmed with a
// lock (a tap on one shakes it with a sound). The rule of which levels are
// open is ui/level_progress.h.
//
//   LoadLevelPanel      the screen: its pages, which one shows, the locks
//   LoadLevelSubpanel   one page: makes its cells from a template
//   LevelItem           one cell: its place in the grid, number, lock, click
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "ui/level_progress.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine

namespace game {

class GameFlow;

class LevelItem : public engine::Component {
 public:
  // Editor fields.
  int levelNumber = 0;  // zero-based
  engine::Text* numberText = nullptr;
  engine::Image* lockImage = nullptr;
  bool isClickable = false;
  // What the cell shows of the player's progress (each may be left out).
  std::vector<engine::Image*> canIcons;  // lit for the most cans taken
  engine::Image* currentMark = nullptr;  // on the level being played
  engine::Image* bossMark = nullptr;     // on a boss fight
  engine::AudioSource* lockedSound = nullptr;  // a tap on a locked cell
  // Who loads the level of a clickable cell; the page sets it.
  GameFlow* gameManager = nullptr;

  // Column x from the left (0 to 4), row y from the top (0 to 5): the cell
  // fills that cell of its parent's grid and shows its number from 1. Each
  // call registers the click once more; the page calls it once per cell.
  void InitWithPosition(int x, int y);
  void Lock();
  void Unlock();
  // Loads the cell's level when it is unlocked; a locked cell shakes and
  // plays its sound.
  void Click();
  // The lock, the cans, the marks and the dimming of a locked cell.
  void ShowProgress(const LevelProgress& progress, bool bossLevel);

  bool IsShaking() const { return shakeLeft > 0; }
  // The shake runs on unscaled time: the level select opens over a paused game.
  void Tick() override;

  static constexpr float SHAKE_SECONDS = 0.35f;
  static constexpr float SHAKE_PIXELS = 14.0f;
  static constexpr float SHAKE_HZ = 18.0f;
  static constexpr engine::Color LOCKED_DIM{0.55f, 0.55f, 0.6f, 0.55f};  // times the cell's own colour
  static constexpr engine::Color CAN_NOT_TAKEN{0, 0, 0, 0.3f};
  static void Bind(engine::TypeBuilder<LevelItem>& type);

 private:
  void PlaceShake(float dx);
  engine::Color openColour{1, 1, 1, 1};  // the cell's own colour, kept when it is dimmed
  bool colourKept = false;
  float shakeLeft = 0;
  float shakenBy = 0;  // the offset the shake has added to the rect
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
  void Generate(int levelsAmount, GameFlow* gameManager);
  // Locks the cells above `maxLevel`, unlocks the others.
  void UpdateLocks(int maxLevel);
  // Locks and shows the progress on every cell.
  void ShowProgress(const LevelProgress& progress);
  static void Bind(engine::TypeBuilder<LoadLevelSubpanel>& type);

 private:
  std::vector<LevelItem*> items;
  bool generated = false;
};

class LoadLevelPanel : public engine::Component {
 public:
  // Editor fields.
  std::vector<LoadLevelSubpanel*> subpanels;
  GameFlow* gameManager = nullptr;
  // The game manager's level count, read at first activation.
  int levelsAmount = 0;

  void OnFirstActivate() override;
  // Shows the screen on the page of the level being played, with the
  // player's progress.
  void Show(const LevelProgress& progress);
  void Hide();
  void ShowPage(int index);
  void UpdateLocks(int maxLevel);
  // The pages that have levels on them.
  int PageCount() const;
  static void Bind(engine::TypeBuilder<LoadLevelPanel>& type);

 private:
  void Prepare();
  bool prepared = false;
};

}  // namespace game
