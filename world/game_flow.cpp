/*
 * Defines the one event instance that all GameFlow objects share.
 */
#include "world/game_flow.h"

namespace game {

engine::TracedEvent<> GameFlow::collectWormDelegate{"GameManager.collectWormDelegate"};

}  // namespace game
