#pragma once
// The level checker's screen test: from every node the fish can rest on, with
// the camera settled on it, the node, the targets of its moves and the cans
// and hazards (mines, houses, killers) on those flights must lie inside the screen and clear of the HUD strip at
// the top and the banner at the bottom, on phones of 9:16, 9:19.5 and 9:20.
#include <string>
#include <vector>

#include "checker/level_check_search.h"

namespace engine {
class Runtime;
}

namespace game::check {

// The banner strip's height on a screen, as the desktop draws it.
float BannerHeight(float screenWidth, float screenHeight);

// Changes the runtime's screen size: use a game of its own.
std::vector<std::string> CheckView(engine::Runtime& runtime, const Graph& graph, const SearchResult& found);

}  // namespace game::check
