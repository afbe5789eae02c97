// A frame of play allocates nothing once the game has settled: on a phone a
// frame that calls the allocator can stall, and memory that grows a little
// every frame runs out over a long session.
#include <gtest/gtest.h>

#include "../counting_new.h"
#include "engine/draw_list.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "session/components.h"
#include "player/player.h"

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(SteadyPlay, AFrameOfTheGameplaySceneAllocatesNothing) {
  game::Player::_singleton = nullptr;
  engine::ComponentRegistry registry;
  game::RegisterGameComponents(registry);
  engine::Runtime runtime(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 1}, registry);
  runtime.log().ToNowhere();
  runtime.SetScreenSize(1080, 1920);
  // The second level: it opens with no tutorial, whose tips change text as
  // they go (a change, not a steady frame).
  runtime.prefs().SetInt("CURRENT_LEVEL_V2", 1);
  runtime.LoadScene("Gameplay");
  engine::DrawList list;
  // Settle: the level is set up, its cover has gone, every buffer has grown
  // to what a frame needs.
  for (int i = 0; i < 300; ++i) {
    runtime.Step(kFrame);
    engine::CollectDrawList(runtime, list);
  }
  long allocations = 0;
  {
    counting_new::Count count;
    for (int i = 0; i < 300; ++i) {
      runtime.Step(kFrame);
      engine::CollectDrawList(runtime, list);
    }
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0) << "allocations in 300 frames of play";
  runtime.Shutdown();
  game::Player::_singleton = nullptr;
}

}  // namespace
