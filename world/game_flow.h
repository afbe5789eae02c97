#pragma once
// What the folders below the game's flow may ask of it. GameManager (game/)
// is the one implementation; the level select, the pause panel, the boss and
// the worm can hold a GameFlow, so they stand below the flow and the flow
// includes them, never the other way round.
#include "engine/component.h"
#include "engine/traced_event.h"
#include "world/game_state.h"

namespace game {

class GameFlow : public engine::Component {
 public:
  // Raised by a can the fish picks up; the flow pays its worms. The game's
  // traces call it "GameManager.collectWormDelegate" (GameManager inherits it).
  static engine::TracedEvent<> collectWormDelegate;

  virtual GameState State() const = 0;
  virtual int LevelCount() const = 0;
  // Whether level `index` (0-based) is a boss fight: the level select marks it.
  virtual bool IsBossLevel(int index) const = 0;
  // The level select's choice: plays level `index` (0-based) from the start.
  virtual void LoadLevelFromUI(int index) = 0;
};

}  // namespace game
