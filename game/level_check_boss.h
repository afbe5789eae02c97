#pragma once
// The level checker on a boss level, in the real headless game:
//   - camping: the fish goes to one weapon jumper (a harpoon, a tesla
//     switch) and stays there, tapping whenever it rests, which fires a
//     harpoon each time it has recharged. Played on every weapon jumper; a
//     sound arena makes each of them lose (the boss's attacks find a fish
//     that never moves, or one post never beats the grass).
//   - the winning strategy: at each moment the fish rests, every gesture it
//     could make (a tap, a swipe either way, or waiting) is tried in fresh
//     games that replay what was played so far, each followed by a few
//     seconds of going round the weapon jumpers; the gesture whose try keeps
//     the most lifes and takes the most from the boss is made. Trying ahead
//     stands for a player who reads the boss's warning (a glowing tip, a
//     raised spike, a lit spot) and hops off the aimed jumper in time.
#include <string>
#include <vector>

#include "game/level_check_record.h"
#include "game/level_check_search.h"

namespace game::check {

struct Options;

// The jumpers that fight the boss, among those the fish can rest on.
std::vector<int> WeaponNodes(const Graph& graph, const SearchResult& found);

struct Camping {
  int node = -1;  // the weapon jumper camped on
  bool won = false;
  double seconds = 0;
};

std::vector<Camping> PlayCamping(const Options& options, int index, const Graph& graph, const std::vector<int>& weapons);

// The winning strategy's play: won when its recording reached the win panel.
Recording PlayToWin(const Options& options, int index, const Graph& graph, const std::vector<int>& weapons);

}  // namespace game::check
