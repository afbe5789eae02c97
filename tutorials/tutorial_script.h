#pragma once
// The demonstrations' scripts, one per kind of level object: timed steps of
// one loop. Step i comes once the time since the loop began passes
//   A + spacings × E + extra
// (A: the demonstration's time for appearance, E: its time for each state);
// it sends its trigger to the presenter and writes its tip, if it has them.
// After the last step the loop starts over.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/const.h"
#include "tutorials/tutorial_tip.h"

namespace game {

struct TutorialStep {
  float spacings;
  float extra;
  const char* trigger;  // nullptr: none
  std::optional<TutorialMessage> tip;
};

// The steps of the kind's demonstration; empty for kinds that have none.
std::span<const TutorialStep> TutorialScriptFor(InteractiveObjectType type);

// The steps of a demonstration of something that is no node kind: a
// hazard ("cat house", "killer") or a "moving support"; empty for a name
// not in the table.
std::span<const TutorialStep> TutorialScriptForTopic(std::string_view topic);
std::vector<std::string> TutorialTopics();

}  // namespace game
