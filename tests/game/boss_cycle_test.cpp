// The boss cycle on game time, hits and the defeat, the salvo picks and the
// camera anchor, on a boss that records its steps.
#include <set>

#include "boss_world.h"
#include "bosses/between_player_and_boss.h"
#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/particles.h"
#include "engine/random.h"

namespace {

using boss_testing::BossWorld;
using boss_testing::RecordingBoss;
using boss_testing::RecordingLevel;
using game::Boss;
using State = game::Boss::State;

constexpr float kFrame = 1.0f / 64;  // frames end at exact binary times

// A level with a recording boss and a count of the wins. The win handler keeps the address of this
// object, so it must not be copied or moved.
struct CycleWorld {
  explicit CycleWorld(int lifes = 4, float startAt = 0) {
    // Game time moves on before the level is built, so the boss's first cycle starts at startAt.
    w.StepTo(startAt);
    level = w.Build(RecordingLevel(lifes));
    boss = level->Find("Boss")->GetComponent<RecordingBoss>();
    wins = game::Player::winDelegate.Subscribe([this] { ++winCount; });
  }
  // Goes in whole frames and stops at the first one at or after t: from 0, RunUntil(0.1f) ends at
  // 7/64, about 0.109.
  void RunUntil(float t) {
    while (w.Now() < t) w.StepTo(w.Now() + kFrame);
  }
  // First member, so it is made first and destroyed last; level and boss point into its scene.
  BossWorld w;
  engine::GameObject* level = nullptr;
  RecordingBoss* boss = nullptr;
  int winCount = 0;
  engine::Subscription wins = 0;
};

TEST(BossCycle, PhasesFollowTheTimersStrictlyFromTheCycleStart) {
  // Starting at 10, the phases are due after 12, 13 and 16, and each comes one frame later. The
  // recharge at 16 + kFrame is the start of the next cycle, so its prepare is due after 18 +
  // kFrame and comes at 18 + 2 * kFrame. The delay grows by one frame per cycle, not per phase.
  CycleWorld c(4, 10.0f);  // pause 2, prepare 1, attack 3
  ASSERT_EQ(c.boss->LastAttackTime(), 10.0f);
  c.RunUntil(21.9f);
  // The first frame after each boundary; the boundary frame itself is not after it.
  const std::vector<RecordingBoss::Call> expected = {
      {"PrepareAttack", 12.0f + kFrame}, {"Attack", 13.0f + kFrame}, {"Recharge", 16.0f + kFrame},
      {"PrepareAttack", 18.0f + 2 * kFrame}, {"Attack", 19.0f + 2 * kFrame}};
  // Stops the test here if there are too few calls, as the loop below indexes into them.
  ASSERT_GE(c.boss->calls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(c.boss->calls[i].what, expected[i].what) << i;
    EXPECT_FLOAT_EQ(c.boss->calls[i].time, expected[i].time) << i;
  }
  EXPECT_FLOAT_EQ(c.boss->LastAttackTime(), 16.0f + kFrame);
}

TEST(BossCycle, APauseFreezesTheCycleWhereItStands) {
  CycleWorld c;
  c.RunUntil(2.5f);
  ASSERT_EQ(c.boss->GetState(), State::PREPARE_ATTACK);
  c.w.runtime->clock().SetTimeScale(0);
  // Steps the runtime directly: with the time scale at 0 game time stands still, and RunUntil
  // would never reach its end. 600 frames are over nine seconds, longer than a whole cycle.
  for (int i = 0; i < 600; ++i) c.w.runtime->Step(kFrame);
  EXPECT_EQ(c.boss->GetState(), State::PREPARE_ATTACK);
  EXPECT_EQ(c.boss->Steps(), std::vector<std::string>{"PrepareAttack"});
  c.w.runtime->clock().SetTimeScale(1);
  c.RunUntil(3.1f);
  EXPECT_EQ(c.boss->Steps(), (std::vector<std::string>{"PrepareAttack", "Attack"}));
  // The attack comes just after 3, as if there had been no pause.
  EXPECT_FLOAT_EQ(c.boss->calls[1].time, 3.0f + kFrame);
}

TEST(BossCycle, ADefeatDuringThePrepareFiresNoAttackAndWinsOnce) {
  CycleWorld c(0);
  auto* effect = c.boss->gameObject().GetComponent<engine::ParticleEffect>();
  c.RunUntil(2.5f);
  ASSERT_EQ(c.boss->GetState(), State::PREPARE_ATTACK);
  // With 0 lifes a single hit is enough. Hurt only changes the state; the win, the effect and the
  // clean-up wait for the next frame.
  c.boss->Hurt();
  EXPECT_EQ(c.boss->GetState(), State::DEFEATED);
  EXPECT_EQ(c.winCount, 0) << "the defeat is acted on in the next tick";
  c.RunUntil(2.5f + kFrame);
  EXPECT_EQ(c.boss->GetState(), State::GONE);
  EXPECT_EQ(c.winCount, 1);
  EXPECT_EQ(effect->PlayCount(), 1);
  EXPECT_EQ(c.boss->bossAnimator->CurrentStateName(), "Dead");
  // Long enough for almost three more cycles of 6 s, in which neither an attack nor a second win
  // may come.
  c.RunUntil(20);
  EXPECT_EQ(c.boss->Steps(), (std::vector<std::string>{"PrepareAttack", "CleanUp"}));
  EXPECT_EQ(c.winCount, 1);
}

TEST(BossCycle, LaterHitsOnABeatenBossCountForNothing) {
  CycleWorld c(0);
  c.boss->Hurt();
  c.RunUntil(0.1f);
  ASSERT_EQ(c.winCount, 1);
  for (int i = 0; i < 3; ++i) {
    c.boss->Hurt();
    c.RunUntil(c.w.Now() + 0.1f);
  }
  EXPECT_EQ(c.winCount, 1) << "a second win would advance and store the level twice";
  // A hit takes 2, so the first one leaves -2. Had the three later ones counted, it would be -8.
  EXPECT_EQ(c.boss->lifes, -2);
  EXPECT_EQ(c.boss->GetState(), State::GONE);
}

TEST(BossCycle, HitsNeededFollowFromTheLifes) {
  struct Case {
    int lifes;
    int hits;
  };
  // The boss is beaten only when its lifes fall below zero, at 2 a hit: 4 goes 2, 0, -2 and needs
  // three hits, 5 goes 3, 1, -1 and needs three as well, 6 needs four.
  for (const Case k : {Case{0, 1}, Case{1, 1}, Case{4, 3}, Case{5, 3}, Case{6, 4}}) {
    CycleWorld c(k.lifes);
    int hits = 0;
    // The limit of 10 keeps the test from running for ever if the boss is never beaten.
    while (!c.boss->IsDefeated() && hits < 10) {
      c.boss->Hurt();
      ++hits;
    }
    EXPECT_EQ(hits, k.hits) << "lifes " << k.lifes;
  }
}

TEST(BossCycle, OnlyTheFishsBulletsHurtTheBoss) {
  for (const char* tag : {"Player", "Obstacle", "Untagged", "Bullet"}) {
    CycleWorld c(10);
    engine::GameObject* shot = c.w.scene().CreateObject("Shot", c.level);
    shot->SetTag(tag);
    // Starts six units to the side and is moved onto the boss only after some frames, so that the
    // contact begins while the world is running.
    shot->SetPosition({6, 10, 0});
    shot->AddComponent<engine::Collider2D>()->radius = 0.2f;
    c.RunUntil(0.1f);
    shot->SetPosition({0, 10, 0});
    c.RunUntil(0.2f);
    EXPECT_EQ(c.boss->lifes, std::string(tag) == "Bullet" ? 8 : 10) << tag;
  }
}

TEST(BossCycle, RandomRangeUniqueNeverRepeatsAndNeverLoopsOnOneValue) {
  engine::Random random(5);
  using game::Util;
  // The upper end is not part of the range: 0 and 1 are the candidates, 1 is ruled out, and so 0
  // is the only answer.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Util::RandomRangeUnique(random, 0, 2, 1), 0);
  std::set<int> seen;
  // -1 lies outside the range and rules nothing out, so all five values must turn up.
  for (int i = 0; i < 200; ++i) seen.insert(Util::RandomRangeUnique(random, 0, 5, -1));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  for (int i = 0; i < 200; ++i) ASSERT_NE(Util::RandomRangeUnique(random, 0, 3, 2), 2);
  // One value or none to choose from: the start, at once.
  EXPECT_EQ(Util::RandomRangeUnique(random, 0, 1, 0), 0);
  // An empty range gives its start back, even though 3 is not below the upper end.
  EXPECT_EQ(Util::RandomRangeUnique(random, 3, 3, 3), 3);
}

TEST(BossCycle, SalvoSizesCycleAndConsecutivePicksDiffer) {
  CycleWorld c;
  // The 0 in the middle checks that an empty salvo makes no picks and still moves the cycle on.
  c.boss->SetShotCounts({2, 0, 4});
  std::vector<std::size_t> sizes;
  for (int salvo = 0; salvo < 6; ++salvo) {
    const std::size_t before = c.boss->picks.size();
    c.boss->PrepareAttack();
    sizes.push_back(c.boss->picks.size() - before);
    // Starts at the second pick of the salvo: the rule holds within a salvo, and nothing is
    // checked across two of them.
    for (std::size_t i = before + 1; i < c.boss->picks.size(); ++i) {
      EXPECT_NE(c.boss->picks[i], c.boss->picks[i - 1]);
    }
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 0, 4, 2, 0, 4}));
  for (int p : c.boss->picks) EXPECT_TRUE(p >= 0 && p < c.boss->slots);
}

TEST(BossCycle, TheAnchorSitsMidwayUntilTheDefeatAndStaysInTheLevel) {
  CycleWorld c(0);
  auto* anchor = c.level->Find("Boss/Anchor")->GetComponent<game::BetweenPlayerAndBoss>();
  c.w.AddFish();
  c.w.player->gameObject().SetPosition({4, 0, 0});
  c.RunUntil(0.1f);
  EXPECT_EQ(anchor->gameObject().Position(), engine::Vec3(0, 10, 0)) << "no fish handed over yet";
  c.boss->SetPlayer(c.w.player);
  c.RunUntil(0.2f);
  // Halfway between the fish at (4, 0) and the boss at (0, 10).
  EXPECT_EQ(anchor->gameObject().Position(), engine::Vec3(2, 5, 0));

  c.boss->Hurt();
  // Both are moved away after the defeat. An anchor that still followed would end at (-2, 11)
  // instead of staying put.
  c.w.player->gameObject().SetPosition({-4, 2, 0});
  c.boss->gameObject().SetPosition({0, 20, 0});
  c.RunUntil(1.0f);
  EXPECT_EQ(anchor->gameObject().Position(), engine::Vec3(2, 5, 0));
  EXPECT_EQ(anchor->player, nullptr);
  // Out of the boss, but still part of the level copy: it goes with it.
  EXPECT_EQ(anchor->gameObject().Parent(), c.level);
  c.w.scene().DestroyImmediate(c.level);
  EXPECT_EQ(c.w.scene().FindComponent<game::BetweenPlayerAndBoss>(true), nullptr);
}

}  // namespace
