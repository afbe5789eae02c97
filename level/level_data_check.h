#pragma once
// The successor slots each kind of node reads: a jumper swipes to slot 0 or
// 1, a cannon aims at 0, 1 or 2, the other resting kinds preview slot 0.
// Level data that leaves a read slot out is refused when it is loaded, rather
// than read past at the first swipe.
#include <string>

#include "level/interactive_object.h"

namespace game {

// Empty when the node's successors fit its kind, otherwise what is wrong.
std::string CheckSuccessors(const InteractiveObject& node);

}  // namespace game
