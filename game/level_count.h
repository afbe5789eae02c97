#pragma once
// How many levels the game has, read from the gameplay scene's data without
// building it, so that the command line can refuse a level past the list
// before anything runs.
#include <optional>

namespace engine {
class AssetLibrary;
}

namespace game {

// The length of the game manager's "levels" in scenes/Gameplay.json;
// nullopt when the asset folder has no such scene or no game manager
// written in it (throws DataError for a file that is not JSON).
std::optional<int> LevelCountInData(const engine::AssetLibrary& assets);

}  // namespace game
