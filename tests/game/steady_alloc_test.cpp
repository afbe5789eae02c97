// A frame of play allocates nothing once the game has settled: on a phone a
// frame that calls the allocator can stall, and memory that grows a little
// every frame runs out over a long session. Allocations are counted by
// replacing the global operator new in this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/draw_list.h"
#include "engine/runtime.h"
#include "game/registry.h"
#include "player/player.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(SteadyPlay, AFrameOfTheGameplaySceneAllocatesNothing) {
  game::Player::_singleton = nullptr;
  engine::ComponentRegistry registry;
  game::RegisterGameComponents(registry);
  engine::Runtime runtime(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 1}, registry);
  runtime.log().ToNowhere();
  runtime.SetScreenSize(1080, 1920);
  runtime.LoadScene("Gameplay");
  engine::DrawList list;
  // Settle: the level is set up, its cover has gone, every buffer has grown
  // to what a frame needs.
  for (int i = 0; i < 300; ++i) {
    runtime.Step(kFrame);
    engine::CollectDrawList(runtime, list);
  }
  allocations = 0;
  counting = true;
  for (int i = 0; i < 300; ++i) {
    runtime.Step(kFrame);
    engine::CollectDrawList(runtime, list);
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0) << "allocations in 300 frames of play";
  runtime.Shutdown();
  game::Player::_singleton = nullptr;
}

}  // namespace
