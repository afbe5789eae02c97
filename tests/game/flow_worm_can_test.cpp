// A worm can counts once, for the fish only, and its effect and sound play on
// after the can has gone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/particles.h"
#include "engine/runtime.h"
#include "flow_world.h"
#include "level/worm_can.h"

namespace {

// A hand-built scene: the can and its effect are siblings under one holder, and the visitor starts
// 5 units away. The collider radii, 0.35 and 0.4, add up to 0.75, so a visit at 0.2 overlaps the
// can and one at 5 does not.
struct CanWorld {
  CanWorld() {
    flow_testing::ResetStatics();
    game::RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 1}, registry);
    engine::Scene& scene = runtime->scene();
    engine::GameObject* holder = scene.CreateObject("Worm Can 1");
    can = scene.CreateObject("can", holder);
    can->AddComponent<engine::Collider2D>()->radius = 0.35f;
    wormCan = can->AddComponent<game::WormCan>();
    engine::GameObject* effectObject = scene.CreateObject("effect", holder);
    effect = effectObject->AddComponent<engine::ParticleEffect>();
    sound = effectObject->AddComponent<engine::AudioSource>();
    sound->clip = runtime->assets().Clip("click");
    visitor = scene.CreateObject("Visitor");
    visitor->SetPosition({5, 0, 0});
    visitor->AddComponent<engine::Collider2D>()->radius = 0.4f;
    // The callback holds a pointer to this fixture, so it must not outlive it; the destructor
    // clears the delegates for that reason.
    picks = game::GameManager::collectWormDelegate.Subscribe([this] { ++picked; });
    Step();
  }
  ~CanWorld() {
    // The runtime goes first, while the fixture is still whole; the static delegates are then
    // cleared so that the next test starts without this one's subscriber.
    runtime.reset();
    flow_testing::ResetStatics();
  }
  void Step(int frames = 3) {
    for (int i = 0; i < frames; ++i) runtime->Step(1.0 / 60);
  }
  void Visit(engine::Vec3 at) {
    visitor->SetPosition(at);
    Step();
  }

  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  engine::GameObject* can = nullptr;
  game::WormCan* wormCan = nullptr;
  engine::ParticleEffect* effect = nullptr;
  engine::AudioSource* sound = nullptr;
  engine::GameObject* visitor = nullptr;
  engine::Subscription picks = 0;
  int picked = 0;
};

TEST(FlowWormCan, TheFishPicksItOnceAndItsEffectPlaysOn) {
  CanWorld w;
  w.visitor->SetTag("Player");
  w.Visit({0.2f, 0, 0});
  EXPECT_EQ(w.picked, 1);
  EXPECT_FALSE(w.can->ActiveSelf());
  EXPECT_FALSE(w.wormCan->IsAlive());
  EXPECT_EQ(w.effect->PlayCount(), 1);
  EXPECT_EQ(w.sound->PlayCount(), 1);
  // Hiding the can must not hide its effect, or the burst would be cut off.
  EXPECT_TRUE(w.effect->gameObject().ActiveInHierarchy());

  // Leaving and touching the spot again counts nothing.
  w.Visit({5, 0, 0});
  // The can is switched on again by hand, so the count stays at 1 because the can is spent and not
  // because its object is inactive.
  w.can->SetActive(true);
  w.Visit({0.2f, 0, 0});
  EXPECT_EQ(w.picked, 1);
}

TEST(FlowWormCan, AnythingButTheFishLeavesItAlone) {
  CanWorld w;
  // The visit is the same as the fish's; just the tag differs.
  w.visitor->SetTag("Obstacle");
  w.Visit({0.2f, 0, 0});
  EXPECT_EQ(w.picked, 0);
  EXPECT_TRUE(w.can->ActiveSelf());
  EXPECT_EQ(w.effect->PlayCount(), 0);
}

}  // namespace
