#pragma once
// What each kind of level node means to the fish, in one table: how many
// successors the data must give it, which tracks the preview shows when the
// fish lands on it, which gestures launch the fish from it, what the landing
// itself does, and whether a tap or a hold may work a gadget on it. The level
// data check, the fish's gestures and its landing, the state dump and the
// level checker all read this table, so a new kind is one row here plus the
// reaction script of its object.
#include "world/const.h"

namespace game {

// Which release sends the fish off the node.
enum class LaunchRule {
  NONE,         // the fish never leaves by a gesture (finish, harpoon, zones)
  SWIPE_SIDES,  // a left swipe flies to slot 0, a right swipe to slot 1
  CANNON_AIM,   // taps and swipes aim (nextIndex), the hold's release fires at slot nextIndex
};

// What the landing does before the preview is shown.
enum class ArrivalRule {
  NONE,
  SEND_LANDING,  // the node's reaction hears LANDING (countdown bombs, explode buttons)
  WIN,           // the level is won, then the node hears LANDING
  DIE,           // the fish dies with the cause DEATH
};

struct KindRule {
  InteractiveObjectType kind;
  int successors;             // slots 0 .. successors-1 must be filled in the level data
  int tracksOnLanding;        // preview tracks shown when the fish lands
  bool tracksFromNextIndex;   // the tracks start at slot nextIndex (else at slot 0)
  LaunchRule launch;
  ArrivalRule arrival;
  bool slapOnLanding;         // the landing slap sounds (the finish has its own sound)
  bool gadget;                // a jumper with more than the plain jump: a tap or a hold may work it
};

// The row of `kind`, or null for a number outside the enumeration.
const KindRule* FindKindRule(InteractiveObjectType kind);
// The row of a kind known to be valid (a node that passed the data check);
// an unknown number reads as a node that does nothing.
const KindRule& KindRuleOf(InteractiveObjectType kind);

}  // namespace game
