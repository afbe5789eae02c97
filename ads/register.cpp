#include "engine/registry.h"

namespace game {

void RegisterAdsComponents(engine::ComponentRegistry&) {}

}  // namespace game
