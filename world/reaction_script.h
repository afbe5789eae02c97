#pragma once
// How a level object answers the player's actions with its own animation,
// sound and effects. The node's kind decides whether the fish leaves; the
// reaction only plays the object's response.
#include "engine/component.h"
#include "world/const.h"

namespace game {

class IReactionScript {
 public:
  virtual ~IReactionScript() = default;
  virtual void Act(Phase phase) = 0;
  // True while the object is still playing its own response (a cannon still turning).
  virtual bool IsSelfActionInProgress() = 0;
  // True for a gadget jumper: a plain jumper's response and one of its own
  // (a bomb, a bazooka, a button, a zone switch, a harpoon, a tesla switch).
  // The level checker tries a tap on such a node on a boss level.
  virtual bool IsGadget() const { return false; }
};

// Forwards to the reaction script of its own object. Nothing in the game
// calls it; a node looks its reaction up itself.
class ReactionReceiver : public engine::Component {
 public:
  IReactionScript* script = nullptr;

  void Act(Phase phase);
  bool IsSelfActionInProgress();

  void OnCreate() override;
};

}  // namespace game
