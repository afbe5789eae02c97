// The hedgehog fish's spikes and the owl's feathers: cocking and showing,
// flight, what they break on, and what is left after a defeat.
#include <glm/geometric.hpp>

#include "boss_world.h"
#include "bosses/hedgehog_fish_boss.h"
#include "bosses/owl_boss.h"
#include "engine/audio_source.h"
#include "engine/collider.h"

namespace {

using boss_testing::BossWorld;
using game::HedgehogFishBoss;
using game::OwlBoss;
using game::OwlFeather;
using game::Spike;

// A still volume with a tag where a projectile will pass.
engine::GameObject* Wall(BossWorld& w, const char* tag, engine::Vec3 at) {
  // The wall is a child of the level and so goes away with it. Its tag decides how a projectile
  // reacts to it.
  engine::GameObject* o = w.scene().CreateObject(tag, w.level);
  o->SetTag(tag);
  o->SetPosition(at);
  o->AddComponent<engine::Collider2D>()->radius = 0.4f;
  return o;
}

TEST(HedgehogBoss, TheFirstSalvoCocksOneSpikeHalfAUnitAndShootsIt) {
  BossWorld w;
  auto* boss = w.AddBoss<HedgehogFishBoss>("templates/bosses/hedgehog.json");
  std::vector<engine::Vec3> rest;
  // The rest positions are stored in the order of Spikes(), so the loop below can compare them by
  // index.
  for (Spike* s : boss->Spikes()) rest.push_back(s->gameObject().Position());
  // The cycle counts from time 0: the first cocking comes just after the pause.
  w.RunUntil(boss->pauseTime + 0.05f);
  int cocked = -1;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Which spike is picked is left to chance, so all of them are compared with their rest
    // positions; `cocked` stays -1 until one has moved, and a second one fails the test.
    const float moved = glm::length(boss->Spikes()[i]->gameObject().Position() - rest[i]);
    if (moved > 0) {
      EXPECT_EQ(cocked, -1) << "a second spike moved";
      EXPECT_NEAR(moved, 0.5f, 1e-4f);
      cocked = static_cast<int>(i);
    }
  }
  ASSERT_NE(cocked, -1);
  Spike* spike = boss->Spikes()[static_cast<std::size_t>(cocked)];
  // The shot is due when the pause and the preparation are over; the 0.02 s more get just past
  // that moment, with the spike still near its start.
  w.RunUntil(boss->pauseTime + boss->prepareAttackTime + 0.02f);
  ASSERT_TRUE(spike->IsFiring());
  const engine::Vec3 from = spike->gameObject().Position();
  w.RunUntil(w.Now() + 0.25f);
  // 2.5 units in 0.25 s is a speed of 10 units per second.
  EXPECT_NEAR(glm::length(spike->gameObject().Position() - from), 2.5f, 1e-3f);
}

TEST(HedgehogBoss, ASpikePickedTwiceIsCockedOnceAndFiresOnce) {
  BossWorld w;
  auto* boss = w.AddBoss<HedgehogFishBoss>("templates/bosses/hedgehog.json");
  Spike* spike = boss->Spikes()[0];
  const engine::Vec3 rest = spike->gameObject().Position();
  for (int pick : {0, 1, 0}) boss->PrepareSlot(pick);
  // Cocked twice, the spike would stand a whole unit from its rest position instead of half a
  // unit.
  EXPECT_NEAR(glm::length(spike->gameObject().Position() - rest), 0.5f, 1e-4f);
  boss->Attack();
  EXPECT_TRUE(spike->IsFiring());
  EXPECT_TRUE(boss->Spikes()[1]->IsFiring());
  EXPECT_FALSE(boss->Spikes()[2]->IsFiring());
}

TEST(HedgehogBoss, SpikesHurtTheFishOnceOrBreakOnObstaclesAndComeBackAtTheRecharge) {
  BossWorld w;
  auto* boss = w.AddBoss<HedgehogFishBoss>("templates/bosses/hedgehog.json");
  Spike* toFish = boss->Spikes()[0];
  Spike* toRock = boss->Spikes()[2];
  // The local position is kept because the recharge puts the spike back relative to its parent,
  // whatever the boss has done in the meantime.
  const engine::Vec3 rest = toRock->gameObject().LocalPosition();
  // The fish stands where spike 0 aims (1 above its aim point); a rock halfway along spike 2's line.
  w.AddFish()->gameObject().SetPosition(toFish->Target()->Position() + engine::Vec3(0, 1, 0));
  engine::GameObject* rock = Wall(w, "Obstacle", toRock->gameObject().Position() + toRock->Direction() * 3.0f);
  boss->PrepareSlot(0);
  boss->PrepareSlot(2);
  boss->Attack();
  // At 10 units per second a spike covers 12 units in this time, enough for both to reach what
  // they are aimed at.
  w.RunUntil(w.Now() + 1.2f);
  EXPECT_EQ(w.Hurts(), 1);
  EXPECT_TRUE(w.runtime->log().Contains("Player is hurt!"));
  for (Spike* s : {toFish, toRock}) {
    EXPECT_FALSE(s->IsFiring());
    EXPECT_FALSE(s->visiblePart->ActiveSelf());
    // The volume must go off together with the visible part, or the fish could be hurt by a spike
    // that is no longer to be seen.
    EXPECT_FALSE(s->gameObject().GetComponent<engine::Collider2D>()->Enabled());
  }
  // The sound belongs to breaking on an obstacle; the spike that hit the fish stays silent.
  EXPECT_EQ(toRock->gameObject().GetComponent<engine::AudioSource>()->PlayCount(), 1);
  EXPECT_EQ(toFish->gameObject().GetComponent<engine::AudioSource>()->PlayCount(), 0);
  EXPECT_LT(glm::length(toRock->gameObject().Position() - rock->Position()), 1.0f);

  boss->Recharge();
  // The recharge covers the whole list, the spikes that were not fired included, so the next salvo
  // can pick any of them.
  for (Spike* s : boss->Spikes()) {
    EXPECT_TRUE(s->visiblePart->ActiveSelf());
    EXPECT_FALSE(s->IsPrepared());
  }
  EXPECT_EQ(toRock->gameObject().LocalPosition(), rest);
}

TEST(HedgehogBoss, TheDefeatTakesAwayEverySpikeInFlight) {
  BossWorld w;
  auto* boss = w.AddBoss<HedgehogFishBoss>("templates/bosses/hedgehog.json");
  boss->PrepareSlot(1);
  boss->Attack();
  // A few frames pass so that the spike is on its way when the boss is beaten.
  w.StepFrames(5);
  while (!boss->IsDefeated()) boss->Hurt();
  w.StepFrames(1);
  for (Spike* s : boss->Spikes()) EXPECT_FALSE(s->gameObject().ActiveInHierarchy());
}

TEST(HedgehogBoss, ASpikeAtItsAimPointStandsStill) {
  BossWorld w;
  auto* boss = w.AddBoss<HedgehogFishBoss>("templates/bosses/hedgehog.json");
  Spike* spike = boss->Spikes()[0];
  engine::GameObject* below = w.scene().CreateObject("Below");
  // A spike aims 1 above its target, so a target 1 below the spike puts the aim point on the spike
  // itself. The distance is zero and must not be normalized.
  below->SetPosition(spike->gameObject().Position() - engine::Vec3(0, 1, 0));
  spike->SetTarget(below);
  EXPECT_EQ(spike->Direction(), engine::Vec3(0, 0, 0));
  const engine::Vec3 at = spike->gameObject().Position();
  boss->PrepareSlot(0);
  boss->Attack();
  w.StepFrames(10);
  // The position was taken before the cocking, so this also shows that a zero direction makes the
  // cocking step zero. A NaN would fail too, since it equals nothing.
  EXPECT_EQ(spike->gameObject().Position(), at);
}

TEST(OwlBoss, AFeatherPickedTwiceIsShownTwiceAndThrownOnce) {
  BossWorld w;
  auto* owl = w.AddBoss<OwlBoss>("templates/bosses/owl.json");
  // Without this the visible part might be on from the start, and the check after the two picks
  // would prove nothing.
  owl->Recharge();  // every feather hidden
  OwlFeather* feather = owl->Feathers()[0];
  for (int pick : {0, 0}) owl->PrepareSlot(pick);
  EXPECT_TRUE(feather->visiblePart->ActiveSelf());
  // Being shown does not yet free the feather: until the attack it stays a child of its holder and
  // is carried along.
  EXPECT_EQ(feather->gameObject().Parent(), owl->featherHolders[0]);
  owl->Attack();
  EXPECT_TRUE(feather->IsFiring());
  EXPECT_FALSE(owl->Feathers()[1]->IsFiring());
  EXPECT_FALSE(owl->Feathers()[1]->visiblePart->ActiveSelf());
}

TEST(OwlBoss, AThrowAimsFromWhereTheHolderHasCarriedTheFeather) {
  BossWorld w;
  auto* owl = w.AddBoss<OwlBoss>("templates/bosses/owl.json");
  OwlFeather* feather = owl->Feathers()[1];
  owl->PrepareSlot(1);
  // The holder moves between the showing and the throw. A direction worked out at the showing
  // would be off by these 2 units.
  owl->featherHolders[1]->SetPosition(owl->featherHolders[1]->Position() + engine::Vec3(2, 0, 0));
  owl->Attack();
  const engine::Vec3 line = feather->Target()->Position() - feather->gameObject().Position();
  const engine::Vec3 d = feather->Direction();
  EXPECT_NEAR(glm::dot(d, glm::normalize(line)), 1.0f, 1e-5f);
  const engine::Vec3 from = feather->gameObject().Position();
  w.StepTo(w.Now() + 0.1f);
  // 3 units in 0.1 s is a speed of 30 units per second, three times that of a spike.
  EXPECT_NEAR(glm::length(feather->gameObject().Position() - from), 3.0f, 1e-3f);
}

TEST(OwlBoss, ThrownFeathersFlyOnAfterTheDefeatButStayInTheLevelCopy) {
  BossWorld w;
  auto* owl = w.AddBoss<OwlBoss>("templates/bosses/owl.json");
  OwlFeather* feather = owl->Feathers()[2];
  owl->PrepareSlot(2);
  owl->Attack();
  EXPECT_EQ(feather->gameObject().Parent(), w.level) << "out of the holder, not out of the level";
  while (!owl->IsDefeated()) owl->Hurt();
  w.StepFrames(1);
  // The defeat switches off the boss's container. A thrown feather flies on because the attack has
  // made it a child of the level instead.
  EXPECT_FALSE(owl->gameObject().Find("Container")->ActiveSelf());
  const engine::Vec3 at = feather->gameObject().Position();
  w.StepFrames(2);
  EXPECT_TRUE(feather->IsFiring());
  EXPECT_NE(feather->gameObject().Position(), at);
  // The level goes, and its feathers with it: none is left to hurt the fish later.
  w.scene().DestroyImmediate(w.level);
  EXPECT_EQ(w.scene().FindComponent<OwlFeather>(true), nullptr);
}

TEST(OwlBoss, FeathersHurtTheFishOrBreakOnObstaclesWithTheirSound) {
  BossWorld w;
  auto* owl = w.AddBoss<OwlBoss>("templates/bosses/owl.json");
  OwlFeather* toFish = owl->Feathers()[0];
  OwlFeather* toRock = owl->Feathers()[2];
  // A feather aims at the target's own position, not 1 above it as a spike does, so the fish is
  // placed right on it. The rock stands halfway along the other feather's line.
  w.AddFish()->gameObject().SetPosition(toFish->Target()->Position());
  Wall(w, "Obstacle", (toRock->gameObject().Position() + toRock->Target()->Position()) * 0.5f);
  owl->PrepareSlot(0);
  owl->PrepareSlot(2);
  owl->Attack();
  // At 30 units per second a feather covers 15 units in this time.
  w.RunUntil(w.Now() + 0.5f);
  EXPECT_EQ(w.Hurts(), 1);
  for (OwlFeather* f : {toFish, toRock}) {
    EXPECT_FALSE(f->IsFiring());
    EXPECT_FALSE(f->visiblePart->ActiveSelf());
  }
  EXPECT_EQ(toRock->gameObject().GetComponent<engine::AudioSource>()->PlayCount(), 1);
  EXPECT_EQ(toFish->gameObject().GetComponent<engine::AudioSource>()->PlayCount(), 0);
}

// A feather hidden where it stopped (here by the recharge, in flight) has
// its volume off: a fish that swims onto it later is not hurt.
TEST(OwlBoss, AHiddenFeatherHasItsVolumeOffAndHurtsNoFishOnIt) {
  BossWorld w;
  auto* owl = w.AddBoss<OwlBoss>("templates/bosses/owl.json");
  game::Player* fish = w.AddFish();
  // The fish waits far from the feather's line, so a hurt counted at the end can come only from
  // the hidden feather.
  fish->gameObject().SetPosition({-50, -50, 0});
  OwlFeather* feather = owl->Feathers()[0];
  auto* volume = feather->gameObject().GetComponent<engine::Collider2D>();
  owl->PrepareSlot(0);
  owl->Attack();
  w.StepFrames(3);
  ASSERT_TRUE(feather->IsFiring());
  // The volume has to be on in flight, or finding it off after the recharge would say nothing
  // about the recharge.
  ASSERT_TRUE(volume->Enabled());
  owl->Recharge();
  EXPECT_FALSE(volume->Enabled());
  fish->gameObject().SetPosition(feather->gameObject().Position());
  // Some frames have to run with the fish on the feather, since a contact is noticed in a step and
  // not when the position is set.
  w.StepFrames(3);
  EXPECT_EQ(w.Hurts(), 0);
}

}  // namespace
