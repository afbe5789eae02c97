/*
 * Holds the demonstrations' scripts as constant tables and finds one by node kind or by topic
 * name. TutorialForLevel asks for its script as it ticks, walks the steps by index, and passes
 * triggers to its presenter and tips to the overlay text. Kinds are found by index, topics by
 * comparing names. Both lookups return views of static tables, so no steps are copied and the
 * views stay valid.
 */
#include "tutorials/tutorial_script.h"

#include <iterator>

namespace game {
namespace {

using M = TutorialMessage;

// With the default times of 1 s for appearance and 1.5 s for each state, the swipes come just
// after 1 s and 2.5 s. The last step has neither trigger nor tip: it only holds the scene until 3
// s, when the loop restarts.
constexpr TutorialStep kSimpleJumper[] = {
    {0, 0, "Swipe Left", M::SWIPE_LEFT},
    {1, 0, "Swipe Right", M::SWIPE_RIGHT},
    {1, 0.5f, nullptr, {}},
};

// The fish stands on the platform as the lamps count and jumps off half-way.
constexpr TutorialStep kBombJumper[] = {
    {0, 0, "Charge", M::PLATFORM_WITH_COUNTDOWN},
    {0.5f, 0, "Leave", M::JUMP_OFF_IN_TIME},
    {1, 0, nullptr, {}},
    {2, 0.5f, "Reset", {}},
};

// At the default times the charge starts after 5.5 s and the shot follows after 6.25 s, a hold of
// about 0.75 s.
constexpr TutorialStep kCannon[] = {
    {0, 0, "Up", M::TAP_TO_AIM},
    {1, 0, "Right", {}},
    {2, 0, "Left", {}},
    {3, 0, "Charge", M::HOLD_TO_FIRE},
    {3.5f, 0, "Shoot", {}},
    {4, 0.5f, nullptr, {}},
};

constexpr TutorialStep kExplodeButtonJumper[] = {
    {0, 0, "Down", M::JUMP_TO_EXPLODE},
    {1, 0, "Explode", {}},
    {2, 0, "Up", {}},
    {3, 0, "Left", {}},
    {4, 0.5f, nullptr, {}},
};

constexpr TutorialStep kBazookaJumper[] = {
    {0, 0, "Charge", M::HOLD_TO_FIRE},
    {1, 0, "Shoot", {}},
    {2, 0.5f, nullptr, {}},
};

// The closing step carries a trigger of its own: the reset goes out half a second after the shot,
// just before the loop's clock restarts.
constexpr TutorialStep kHarpoonJumper[] = {
    {0, 0, "Wait", M::TAP_TO_FIRE},
    {1, 0, "Shoot", {}},
    {1, 0.5f, "Reset", {}},
};

constexpr TutorialStep kRotatableZone[] = {
    {0, 0, "Wait", M::TAP_TO_MOVE_PLATFORM},
    {1, 0, "Shoot", {}},
    {1, 0.5f, nullptr, {}},
};

// The post switches on, stands lit a while, and off again.
constexpr TutorialStep kTeslaJumper[] = {
    {0, 0, "Wait", M::TAP_TO_SWITCH_TESLA},
    {1, 0, "Shoot", {}},
    {3, 0, "Shoot", {}},
    {3, 0.5f, nullptr, {}},
};

// Topics that are no kind of node: things beside the arcs and under the
// jumpers.
constexpr TutorialStep kCatHouse[] = {
    {0, 0, "Charge", M::CAT_IN_THE_HOUSE},
    {1, 0, "Shoot", {}},
    {2, 0.5f, nullptr, {}},
};

constexpr TutorialStep kKiller[] = {
    {0, 0, "Swipe Left", M::KILLERS_HURT},
    {1, 0, "Swipe Right", {}},
    {1, 0.5f, nullptr, {}},
};

constexpr TutorialStep kMovingSupport[] = {
    {0, 0, "Wait", M::MOVING_PLATFORM},
    {1, 0.5f, nullptr, {}},
};

// The demonstration of each kind of node, in the order of the enumeration
// so that a kind is its own index; empty for kinds that have none.
struct Demonstration {
  // Read only by the order check below; the lookup trusts the row's position.
  InteractiveObjectType kind;
  std::span<const TutorialStep> steps;
};

using K = InteractiveObjectType;

constexpr Demonstration kDemonstrations[] = {
    {K::JUMPER_SIMPLE, kSimpleJumper},
    {K::JUMPER_BOMB, kBombJumper},
    {K::CANNON, kCannon},
    {K::ROCKET, {}},
    {K::BALOON, {}},
    {K::TELEPORT, {}},
    {K::JUMPER_EXPLODE_BUTTON, kExplodeButtonJumper},
    {K::FINISH, {}},
    {K::DEATH, {}},
    {K::JUMPER_BAZUKA, kBazookaJumper},
    {K::MINE_ZONE, {}},
    {K::HOUSE_WITH_CAT_ZONE, {}},
    {K::JUMPER_HARPOON, kHarpoonJumper},
    {K::ROTATABLE_ZONE, kRotatableZone},
    {K::JUMPER_IN_ZONE, {}},
    {K::JUMPER_TESLA, kTeslaJumper},
    {K::JUMPER_BOMB_EXPLODED, {}},
};

static_assert(std::size(kDemonstrations) == std::size(engine::EnumNames<InteractiveObjectType>::names),
              "one row per kind");

// Evaluated at compile time. A row out of place would otherwise give a kind another kind's script
// without any error.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < std::size(kDemonstrations); ++i) {
    if (static_cast<std::size_t>(kDemonstrations[i].kind) != i) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "rows follow the enumeration");

struct Topic {
  const char* name;
  std::span<const TutorialStep> steps;
};

constexpr Topic kTopics[] = {
    {"cat house", kCatHouse},
    {"killer", kKiller},
    {"moving support", kMovingSupport},
};

}  // namespace

// Names must match exactly. TutorialForLevel::Bind relies on the empty result to reject an unknown
// topic.
std::span<const TutorialStep> TutorialScriptForTopic(std::string_view topic) {
  for (const Topic& t : kTopics) {
    if (topic == t.name) return t.steps;
  }
  return {};
}

std::vector<std::string> TutorialTopics() {
  std::vector<std::string> names;
  for (const Topic& t : kTopics) names.emplace_back(t.name);
  return names;
}

std::span<const TutorialStep> TutorialScriptFor(InteractiveObjectType type) {
  const auto i = static_cast<std::size_t>(type);
  // A value outside the table on either side gets an empty script instead of a read out of bounds.
  if (static_cast<int>(type) < 0 || i >= std::size(kDemonstrations)) return {};
  return kDemonstrations[i].steps;
}

}  // namespace game
