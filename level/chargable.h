#pragma once
// The three-lamp charge indicator of cannons, bazooka and bomb jumpers: the
// lamps light one after the other while the charge time runs.
#include <vector>

#include "engine/component.h"
#include "world/level_state_part.h"

namespace engine {
class Renderer;
}

namespace game {

class Chargable : public engine::Component, public LevelStatePart {
 public:
  static constexpr int FULL_CHARGE = 4;

  float timeForCharge = 1.0f;
  // In lighting order; three are needed.
  std::vector<engine::Renderer*> chargingRenderers = std::vector<engine::Renderer*>(3, nullptr);

  // One step at most per call, so a charge needs five calls and lamps lag on slow frames.
  void Charge();
  void StopCharge() { isCharging = false; }
  // Leaves a running timer in place: the next Charge continues from it.
  void ResetCharger();
  bool IsFullyCharged() const { return stateCharge == FULL_CHARGE; }
  int StateCharge() const { return stateCharge; }
  bool IsCharging() const { return isCharging; }
  // "chargeLamps": which lamps are lit, in lighting order (level/state_dump.cpp).
  void DumpState(nlohmann::json& out) const override;
  // "charge": the lamps lit so far, 0 to FULL_CHARGE (level/state_dump.cpp).
  void DumpLevelPart(nlohmann::json& out) const override;
  static void Bind(engine::TypeBuilder<Chargable>& type);

 private:
  void Light(std::size_t lamp);

  bool isCharging = false;
  float startChargingTime = 0;
  int stateCharge = 0;
};

}  // namespace game
