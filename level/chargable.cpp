/*
 * Each Charge call compares the time since charging began with quarters of timeForCharge. The
 * first three steps light a lamp each, the fourth only marks the charge as full.
 */
#include "level/chargable.h"

#include "engine/registry.h"
#include "engine/render.h"
#include "world/const.h"

namespace game {

void Chargable::Charge() {
  if (!isCharging) {
    isCharging = true;
    stateCharge = 0;
    startChargingTime = Now();
  }
  // With timeForCharge 2 the lamps are due once t passes 0.5, 1 and 1.5, and the full state once
  // it passes 2.
  const float t = Now() - startChargingTime;
  const float full = timeForCharge;
  if (stateCharge == 0 && t > 0.25f * full) {
    Light(0);
    stateCharge = 1;
  } else if (stateCharge == 1 && t > 0.5f * full) {
    Light(1);
    stateCharge = 2;
  } else if (stateCharge == 2 && t > 0.75f * full) {
    Light(2);
    stateCharge = 3;
  } else if (stateCharge == 3 && t > full) {
    stateCharge = FULL_CHARGE;
  }
}

void Chargable::ResetCharger() {
  stateCharge = 0;
  for (engine::Renderer* r : chargingRenderers) {
    if (r) r->material().color = Const::UNCHARGED_COLOR;
  }
}

// A short list or an empty slot only leaves that lamp out; the state still advances.
void Chargable::Light(std::size_t lamp) {
  if (lamp < chargingRenderers.size() && chargingRenderers[lamp]) {
    chargingRenderers[lamp]->material().color = Const::CHARGED_COLOR;
  }
}

void Chargable::Bind(engine::TypeBuilder<Chargable>& type) {
  type.Field("timeForCharge", &Chargable::timeForCharge)
      .Field("chargingRenderers", &Chargable::chargingRenderers);
}

}  // namespace game
