#pragma once
// A jumper that switches a tesla post of the grass boss level on a tap.
#include "level/jumper_controller.h"

namespace game {

class GrassTesla;

class JumperTeslaController : public JumperController {
 public:
  GrassTesla* tesla = nullptr;  // editor field

  void Act(Phase phase) override;
  bool IsGadget() const override { return true; }
  static void Bind(engine::TypeBuilder<JumperTeslaController>& type);
};

}  // namespace game
