#pragma once
// The reaction of a node that is not a jumper but switches a tesla post of
// the grass boss level on a tap.
#include "engine/component.h"
#include "world/reaction_script.h"

namespace game {

class GrassTesla;

class TeslaForJumper : public engine::Component, public IReactionScript {
 public:
  GrassTesla* tesla = nullptr;  // editor field

  void Act(Phase phase) override;
  bool IsSelfActionInProgress() override { return false; }
  static void Bind(engine::TypeBuilder<TeslaForJumper>& type);
};

}  // namespace game
