#pragma once
// What a level component shows of itself in the state dump's "levelObjects"
// section, keyed by its object's path: the node its kind and whether the fish
// is on it, the gadgets on a node their charge or count, a mine, a cat house
// or a button whether it has gone. Each adds its own keys to its object's
// entry, so a new kind with state to show needs no case in the dump.
#include <nlohmann/json_fwd.hpp>

namespace game {

class LevelStatePart {
 public:
  virtual void DumpLevelPart(nlohmann::json& out) const = 0;

 protected:
  ~LevelStatePart() = default;
};

}  // namespace game
