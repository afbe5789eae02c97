#include "world/kind_rules.h"

#include <iterator>

namespace game {

namespace {

using K = InteractiveObjectType;
using L = LaunchRule;
using A = ArrivalRule;

// Rows in the order of the enumeration, so that a kind is its own index.
constexpr KindRule kRules[] = {
    //  kind                     successors tracks fromNextIndex launch          arrival          slap   gadget
    {K::JUMPER_SIMPLE,          2, 2, false, L::SWIPE_SIDES, A::NONE,         true,  false},
    {K::JUMPER_BOMB,            2, 2, false, L::SWIPE_SIDES, A::SEND_LANDING, true,  true},
    {K::CANNON,                 3, 1, true,  L::CANNON_AIM,  A::NONE,         true,  false},
    {K::ROCKET,                 1, 1, false, L::NONE,        A::NONE,         true,  false},
    {K::BALOON,                 1, 1, false, L::NONE,        A::NONE,         true,  false},
    {K::TELEPORT,               1, 1, false, L::NONE,        A::NONE,         true,  false},
    {K::JUMPER_EXPLODE_BUTTON,  2, 2, false, L::SWIPE_SIDES, A::SEND_LANDING, true,  true},
    {K::FINISH,                 0, 0, false, L::NONE,        A::WIN,          false, false},
    {K::DEATH,                  0, 0, false, L::NONE,        A::DIE,          true,  false},
    {K::JUMPER_BAZUKA,          2, 2, false, L::SWIPE_SIDES, A::NONE,         true,  true},
    // Mine and cat zones are containers the fish never rests on.
    {K::MINE_ZONE,              0, 1, false, L::NONE,        A::NONE,         true,  false},
    {K::HOUSE_WITH_CAT_ZONE,    0, 1, false, L::NONE,        A::NONE,         true,  false},
    // The harpoon fires on a tap; the fish stays on it.
    {K::JUMPER_HARPOON,         1, 1, false, L::NONE,        A::NONE,         true,  true},
    // Its two successors are the left and right exits wired to the exit jumper.
    {K::ROTATABLE_ZONE,         2, 1, false, L::NONE,        A::NONE,         true,  false},
    // The zone's entry jumper slides the exit jumper across on a tap.
    {K::JUMPER_IN_ZONE,         2, 2, false, L::SWIPE_SIDES, A::NONE,         true,  true},
    {K::JUMPER_TESLA,           2, 2, false, L::SWIPE_SIDES, A::NONE,         true,  true},
    {K::JUMPER_BOMB_EXPLODED,   2, 2, false, L::SWIPE_SIDES, A::SEND_LANDING, true,  true},
};

static_assert(std::size(kRules) == std::size(engine::EnumNames<InteractiveObjectType>::names),
              "one rule per kind");

constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < std::size(kRules); ++i) {
    if (static_cast<std::size_t>(kRules[i].kind) != i) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "rows follow the enumeration");

constexpr KindRule kInert{K::ROCKET, 0, 0, false, L::NONE, A::NONE, true, false};

}  // namespace

const KindRule* FindKindRule(InteractiveObjectType kind) {
  const auto i = static_cast<std::size_t>(kind);
  if (static_cast<int>(kind) < 0 || i >= std::size(kRules)) return nullptr;
  return &kRules[i];
}

const KindRule& KindRuleOf(InteractiveObjectType kind) {
  const KindRule* rule = FindKindRule(kind);
  return rule ? *rule : kInert;
}

}  // namespace game
