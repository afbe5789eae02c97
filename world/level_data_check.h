#pragma once
// The successor slots each kind of node reads (the kind table in
// world/kind_rules.h says how many). A kind outside the enumeration or a
// negative nextIndex is refused too. Level data that leaves a read slot out is
// refused when it is loaded, rather than read past at the first swipe.
#include <string>

#include "world/interactive_object.h"

namespace game {

// Empty when the node's successors fit its kind, otherwise what is wrong.
std::string CheckSuccessors(const InteractiveObject& node);

}  // namespace game
