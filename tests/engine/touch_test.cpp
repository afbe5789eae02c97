/*
 * Checks how TouchTracker turns raw finger calls into one list of touches per frame. Down, Move,
 * Up and Cancel are fed in between calls to NextFrame, which reports a single phase for each
 * finger and drops a finger after its last phase.
 */
#include <gtest/gtest.h>

#include "engine/input.h"

using namespace engine;

namespace {

std::vector<TouchPhase> Phases(const std::vector<Touch>& touches) {
  std::vector<TouchPhase> out;
  for (const auto& t : touches) out.push_back(t.phase);
  return out;
}

TEST(TouchTracker, OnePhasePerFingerPerFrame) {
  TouchTracker t;
  t.Down(0, {10, 20});
  t.Up(0, {15, 20});  // released in the same frame: seen in the next one
  auto f1 = t.NextFrame();
  ASSERT_EQ(f1.size(), 1u);
  EXPECT_EQ(f1[0].phase, TouchPhase::Began);
  EXPECT_EQ(f1[0].position, Vec2(10, 20));
  auto f2 = t.NextFrame();
  ASSERT_EQ(f2.size(), 1u);
  EXPECT_EQ(f2[0].phase, TouchPhase::Ended);
  EXPECT_EQ(f2[0].position, Vec2(15, 20));
  EXPECT_TRUE(t.NextFrame().empty());
}

TEST(TouchTracker, HeldFingerIsStationaryAndMovesAreCoalesced) {
  TouchTracker t;
  t.Down(0, {0, 0});
  // Uses up the Began phase, so that the next frame shows a finger merely held.
  t.NextFrame();
  EXPECT_EQ(Phases(t.NextFrame()), std::vector<TouchPhase>{TouchPhase::Stationary});
  t.Move(0, {5, 0});
  t.Move(0, {9, 1});
  auto moved = t.NextFrame();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].phase, TouchPhase::Moved);
  EXPECT_EQ(moved[0].position, Vec2(9, 1));
  // Measured from the position of the previous frame, (0, 0), and not from the earlier move to (5,
  // 0), which would give (4, 1).
  EXPECT_EQ(moved[0].deltaPosition, Vec2(9, 1));
}

TEST(TouchTracker, FingersStayInTheOrderTheyWentDown) {
  TouchTracker t;
  t.Down(3, {1, 1});
  t.NextFrame();
  t.Down(0, {2, 2});
  auto f = t.NextFrame();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].fingerId, 3);
  EXPECT_EQ(f[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(f[1].fingerId, 0);
  EXPECT_EQ(f[1].phase, TouchPhase::Began);
  // A cancelled finger is still reported once, in its old place in the list, and is gone in the
  // frame after.
  t.Cancel(3);
  EXPECT_EQ(Phases(t.NextFrame()), (std::vector<TouchPhase>{TouchPhase::Canceled, TouchPhase::Stationary}));
  EXPECT_EQ(t.NextFrame().size(), 1u);
}

TEST(TouchTracker, MovesAndReleasesOfAFingerThatIsNotDownAreDropped) {
  TouchTracker t;
  t.Move(4, {1, 1});
  t.Up(4, {1, 1});
  EXPECT_TRUE(t.NextFrame().empty());
  EXPECT_FALSE(t.AnyDown());
}

}  // namespace
