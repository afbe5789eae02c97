#include "engine/registry.h"
#include "world/death_source.h"
#include "world/interactive_object.h"
#include "world/reaction_script.h"

namespace game {

// The level graph's own components; the kinds of node built on it register in level/.
void RegisterWorldComponents(engine::ComponentRegistry& registry) {
  registry.Bind<InteractiveObject>("InteractiveObject");
  registry.Bind<Zone>("Zone");
  registry.Add<ReactionReceiver>("ReactionReceiver");
  registry.Bind<DeathSource>("DeathSource");
}

}  // namespace game
