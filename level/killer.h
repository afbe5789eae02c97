#pragma once
// A hazard that hurts the fish on every contact; the fish's own hurt delay
// and helmet decide whether a life is lost. Boss hazards derive from it.
#include "engine/component.h"

namespace engine {
struct Contact;
}

namespace game {

class Killer : public engine::Component {
 public:
  void OnTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game
