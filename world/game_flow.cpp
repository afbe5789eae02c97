#include "world/game_flow.h"

namespace game {

engine::Event<> GameFlow::collectWormDelegate;

}  // namespace game
