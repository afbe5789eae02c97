#pragma once
// The level checker on a boss level, in the real headless game:
//   - camping: the fish goes to one weapon jumper (a harpoon, a tesla
//     switch) and stays there, tapping whenever it rests, which fires a
//     harpoon each time it has recharged. Played on every weapon jumper; a
//     sound arena makes each of them lose (the boss's attacks find a fish
//     that never moves, or one post never beats the grass).
//   - the winning strategy: each time the fish rests, every gesture it could
//     make (a tap on a weapon, a swipe either way, or waiting) is tried
//     ahead in copies of the running game (forked processes, so nothing is
//     replayed): once for the fish's safety, 2.5 s in which it may hop once
//     more and must stay unhurt, and once for 6 s of going round the weapon
//     jumpers, for the harm done to the boss. The gesture that keeps the most
//     lifes, then takes the most from the boss, is made in the game itself,
//     whose touches are the recorded script. Trying ahead stands for a
//     player who reads the boss's warning (a glowing tip, a raised spike, a
//     lit spot) and hops off the aimed jumper in time.
#include <string>
#include <vector>

#include "checker/level_check_record.h"
#include "checker/level_check_search.h"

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
// Where the process cannot fork, every try counts as lost and the fish waits.
Recording PlayToWin(const Options& options, int index, const Graph& graph, const std::vector<int>& weapons);

}  // namespace game::check
