// The grass boss's two weapons, and the tesla posts with which the fish
// fights it.
#include <glm/geometric.hpp>

#include "boss_world.h"
#include "bosses/grass_boss.h"
#include "bosses/grass_player_weapon.h"
#include "engine/animator.h"
#include "engine/clock.h"
#include "engine/render.h"
#include "bosses/jumper_tesla_controller.h"
#include "bosses/tesla_for_jumper.h"

namespace {

using boss_testing::BossWorld;
using game::GrassBoss;
using game::GrassTesla;
using game::GrassWeaponBottomStem;
using StemState = game::GrassWeaponBottomStem::State;

// An empty seed list would pass as active, which is why the test below first asserts that there
// are four seeds.
bool SeedsActive(const GrassBoss& boss) {
  for (const game::SeedKiller* seed : boss.stem->Seeds()) {
    if (!seed->IsActive()) return false;
  }
  return true;
}
// This is not the opposite of SeedsActive: with one seed of four on, this is true and SeedsActive
// is false. Expecting it to be false demands that all of them are off.
bool AnySeedActive(const GrassBoss& boss) {
  for (const game::SeedKiller* seed : boss.stem->Seeds()) {
    if (seed->IsActive()) return true;
  }
  return false;
}

TEST(GrassBoss, TheFirstCycleSwingsTheTopWeaponWhoseSeedsHurtOnlyInTheAttack) {
  BossWorld w;
  auto* boss = w.AddBoss<GrassBoss>("templates/bosses/grass.json");
  w.StepFrames(1);  // the seeds are made at the stem's first activation
  ASSERT_EQ(boss->stem->Seeds().size(), 4u);
  EXPECT_EQ(boss->CurrentWeapon(), 0);
  // The phases are timed from the last attack, so each check adds up the lengths of the phases
  // before it. The extra 0.1 s puts the check clearly inside the phase and not on the frame where
  // it changes.
  const float t0 = boss->LastAttackTime();
  w.RunUntil(t0 + boss->pauseTime + 0.1f);
  EXPECT_EQ(boss->bossAnimator->CurrentStateName(), "Prepare");
  EXPECT_EQ(boss->topWeaponAnimator->CurrentStateName(), "Raise");
  EXPECT_FALSE(AnySeedActive(*boss));
  w.RunUntil(t0 + boss->pauseTime + boss->prepareAttackTime + 0.1f);
  EXPECT_EQ(boss->topWeaponAnimator->CurrentStateName(), "Sweep");
  EXPECT_TRUE(SeedsActive(*boss));
  w.RunUntil(t0 + boss->pauseTime + boss->prepareAttackTime + boss->attackTime + 0.1f);
  EXPECT_EQ(boss->GetState(), game::Boss::State::IDLE);
  EXPECT_FALSE(AnySeedActive(*boss));
  // A trigger that is still set would start its transition again later, so both animators must
  // have used up theirs by the end of the cycle.
  for (const char* trigger : {"Prepare", "Attack"}) {
    EXPECT_FALSE(boss->bossAnimator->GetBool(trigger));
    EXPECT_FALSE(boss->topWeaponAnimator->GetBool(trigger));
  }
}

TEST(GrassBoss, OnlyWarnedSpotsRaiseTheirStems) {
  BossWorld w;
  auto* boss = w.AddBoss<GrassBoss>("templates/bosses/grass.json");
  // Spot 4 is warned twice, as a salvo may pick the same spot more than once. The second warning
  // must neither cancel the first nor change what the attack does.
  for (int pick : {4, 1, 4}) boss->bottomWeapon[static_cast<std::size_t>(pick)]->Prepare();
  boss->AttackBottom();
  for (std::size_t i = 0; i < 5; ++i) {
    const bool raised = i == 1 || i == 4;
    EXPECT_EQ(boss->bottomWeapon[i]->Stem()->GetState(), raised ? StemState::ATTACKING : StemState::IDLE) << i;
    // The attack uses up the warning. A flag left standing would raise the stem in the next attack
    // without a new warning.
    EXPECT_FALSE(boss->bottomWeapon[i]->IsPrepared()) << i;
  }
}

TEST(GrassBoss, AStemRisesSpinsAndSinksOnItsOwnClock) {
  BossWorld w;
  auto* boss = w.AddBoss<GrassBoss>("templates/bosses/grass.json");
  GrassWeaponBottomStem* stem = boss->bottomWeapon[2]->Stem();
  engine::GameObject& o = stem->gameObject();
  const engine::Vec3 rest = o.LocalPosition();
  boss->bottomWeapon[2]->Prepare();
  boss->bottomWeapon[2]->Attack();
  // Per state: the degrees turned about y in one tick of 0.02 s, and when it began.
  struct Seen {
    StemState state;
    float turn;
    float since;
  };
  // The loop records a state when it changes, so the first one is entered by hand. The zero turn
  // is a placeholder until the first tick has been measured.
  std::vector<Seen> seen{{StemState::ATTACKING, 0, 0}};
  const float start = w.Now();
  bool measured = false;
  // The limit of 250 ticks is 5 s, well over the 3.75 s expected, so a stem that gets stuck ends
  // the loop and fails the checks below instead of hanging the test.
  for (int tick = 0; tick < 250 && stem->GetState() != StemState::IDLE; ++tick) {
    const StemState before = stem->GetState();
    const engine::Quat r0 = o.LocalRotation();
    w.StepTo(w.Now() + 0.02f);
    // The inverse of the old rotation times the new one leaves just the turn made in this tick.
    // For a turn about y the quaternion holds y = sin(a/2) and w = cos(a/2), so 2 * atan2(y, w)
    // gives the angle with its sign.
    const engine::Quat step = glm::inverse(r0) * o.LocalRotation();
    if (!measured) seen.back().turn = glm::degrees(2.0f * std::atan2(step.y, step.w));
    measured = true;
    if (stem->GetState() != before && stem->GetState() != StemState::IDLE) {
      seen.push_back({stem->GetState(), 0, w.Now() - start});
      // The tick in which the state changes can mix two speeds, so the turn is taken from the
      // first tick after it.
      measured = false;
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].state, StemState::ATTACKING);
  // 2.4 degrees in 0.02 s is 120 degrees per second. At the top the stem spins twice as fast, and
  // it sinks at that same speed the other way round, hence the minus sign.
  EXPECT_NEAR(seen[0].turn, 2.4f, 1e-3f);
  EXPECT_EQ(seen[1].state, StemState::IN_THE_TOP);
  EXPECT_NEAR(seen[1].turn, 4.8f, 1e-3f);
  // A state can end up to one tick late, and the delays add up, so the tolerance grows by one tick
  // of 0.02 s with each change: 0.021, 0.041, 0.061.
  EXPECT_NEAR(seen[1].since, 1.5f, 0.021f);
  EXPECT_EQ(seen[2].state, StemState::DISAPPEARING);
  EXPECT_NEAR(seen[2].turn, -4.8f, 1e-3f);
  EXPECT_NEAR(seen[2].since, 3.0f, 0.041f);
  // The whole run is 1.5 s of rising, 1.5 s at the top and 0.75 s of sinking.
  EXPECT_NEAR(w.Now() - start, 3.75f, 0.061f);
  // The comparison is exact, so the end of the sinking must leave no rounding error behind;
  // otherwise the stem would drift a little with each attack.
  EXPECT_EQ(o.LocalPosition(), rest);
}

TEST(GrassBoss, AStemCalledAgainRisesFromWhereItIs) {
  BossWorld w;
  auto* boss = w.AddBoss<GrassBoss>("templates/bosses/grass.json");
  GrassWeaponBottomStem* stem = boss->bottomWeapon[0]->Stem();
  boss->bottomWeapon[0]->Prepare();
  boss->bottomWeapon[0]->Attack();
  while (stem->GetState() != StemState::DISAPPEARING) w.StepFrames(1);
  w.StepFrames(10);
  // The height is taken part of the way down. A stem that was first put back to its rest position
  // would be below it after the next frame.
  const float y = stem->gameObject().LocalPosition().y;
  boss->bottomWeapon[0]->Prepare();
  boss->bottomWeapon[0]->Attack();
  w.StepFrames(1);
  EXPECT_EQ(stem->GetState(), StemState::ATTACKING);
  EXPECT_GT(stem->gameObject().LocalPosition().y, y);
}

TEST(GrassBoss, BottomShotCountsAdvanceOnlyInBottomCycles) {
  BossWorld w;
  auto* boss = w.AddBoss<GrassBoss>("templates/bosses/grass.json");
  std::vector<int> counts;
  for (int cycle = 0; cycle < 4; ++cycle) {
    // Nothing recharges the boss in this loop, so weapon 0, the top one, stays current and this
    // call must leave the count alone. The count is read before the bottom attack moves it on, so
    // the list starts with 3 and is back at 3 after 4 and 2.
    boss->PrepareAttack();  // the first cycle's top weapon: no shot count
    counts.push_back(boss->NextShotCount());
    boss->PrepareBottomAttack();
  }
  EXPECT_EQ(counts, (std::vector<int>{3, 4, 2, 3}));
}

TEST(GrassBoss, EachRechargeDrawsTheNextWeaponTheTopOneAThirdOfTheTime) {
  BossWorld w;
  auto* boss = w.AddBoss<GrassBoss>("templates/bosses/grass.json");
  int counts[3] = {0, 0, 0};
  // With a fair draw each weapon is expected 1000 times with a standard deviation of about 26, so
  // the 150 allowed below is almost six of them.
  constexpr int kCycles = 3000;
  for (int i = 0; i < kCycles; ++i) {
    boss->Recharge();
    // The weapon is used as an index into `counts`, so a value out of range has to stop the test
    // before the increment.
    ASSERT_GE(boss->CurrentWeapon(), 0);
    ASSERT_LE(boss->CurrentWeapon(), 2);
    ++counts[boss->CurrentWeapon()];
  }
  // A third each, well inside what chance allows for 3000 draws.
  for (int weapon = 0; weapon < 3; ++weapon) EXPECT_NEAR(counts[weapon], kCycles / 3, 150) << weapon;
}

// The grass level with its two posts, the bolt between them and the weapon.
struct TeslaWorld {
  TeslaWorld() {
    level = w.BuildAsset("levels/boss_grass.json");
    left = level->Find("Tesla Left")->GetComponent<GrassTesla>();
    right = level->Find("Tesla Right")->GetComponent<GrassTesla>();
    boss = level->Find("Grass Boss")->GetComponent<GrassBoss>();
    bolt = level->Find("Tesla Bolt")->GetComponent<game::TeslaBolt>();
    // One frame has to pass before the lifes are read, because the level's objects may still set
    // themselves up in it.
    w.StepFrames(1);
    lifes = boss->lifes;
  }
  int Hit() const { return lifes - game::Boss::DAMAGE_PER_HIT; }  // the boss's lifes after one hit
  std::int64_t Frame() const { return w.runtime->clock().FrameCount(); }
  engine::Color Lamp(GrassTesla* t) {
    // The lamp's colour sits in the second material of its renderer; the tests expect green there
    // for a post that is on and red for one that is off.
    return t->gameObject().Find("Model/Lamp")->GetComponent<engine::Renderer>()->materials[1].color;
  }
  // Frames of 1/60 s let the tests count time in frames: 60 are one second.
  void Frames(int n) { w.StepFrames(n, 1.0f / 60); }
  BossWorld w;
  engine::GameObject* level = nullptr;
  GrassTesla* left = nullptr;
  GrassTesla* right = nullptr;
  GrassBoss* boss = nullptr;
  game::TeslaBolt* bolt = nullptr;
  int lifes = 0;  // the boss's in its arena
};

TEST(GrassTesla, OnePostOnDoesNothing) {
  TeslaWorld t;
  t.left->Switch();
  EXPECT_FALSE(t.left->IsOn()) << "on only when its animation says so";
  t.Frames(60);
  EXPECT_TRUE(t.left->IsOn());
  EXPECT_EQ(t.Lamp(t.left), (engine::Color{0, 1, 0, 1}));
  // These 240 frames pass eight multiples of 30, the frames on which a hit can fall, so a single
  // post has had its chances.
  t.Frames(240);
  EXPECT_EQ(t.boss->lifes, t.lifes);
  EXPECT_TRUE(t.left->IsOn());
  EXPECT_FALSE(t.bolt->gameObject().ActiveSelf());
}

TEST(GrassTesla, BothPostsOnHitTheBossOnTheNextThirtiethFrameAndSwitchOff) {
  TeslaWorld t;
  t.left->Switch();
  t.right->Switch();
  while (!(t.left->IsOn() && t.right->IsOn())) t.Frames(1);
  const std::int64_t bothOn = t.Frame();
  while (t.boss->lifes == t.lifes && t.Frame() < bothOn + 40) t.Frames(1);
  // The hit waits for a frame count divisible by 30: posts that are both on at frame 47 strike at
  // frame 60, 13 frames later.
  EXPECT_EQ(t.Frame() % 30, 0);
  EXPECT_LT(t.Frame() - bothOn, 30);
  EXPECT_EQ(t.boss->lifes, t.Hit());
  EXPECT_TRUE(t.bolt->IsShowing());
  for (GrassTesla* post : {t.left, t.right}) {
    EXPECT_FALSE(post->IsOn());
    EXPECT_EQ(t.Lamp(post), (engine::Color{1, 0, 0, 1}));
  }
  t.Frames(36);  // 0.6 s: still there
  EXPECT_TRUE(t.bolt->IsShowing());
  t.Frames(1);
  EXPECT_FALSE(t.bolt->IsShowing());
  EXPECT_FALSE(t.bolt->gameObject().ActiveSelf());
  // Four more multiples of 30 go by here, so posts that had stayed on would have struck again.
  t.Frames(120);
  EXPECT_EQ(t.boss->lifes, t.Hit()) << "switched off: no second hit";
}

TEST(GrassTesla, APauseHoldsTheHitBackUntilTheGameRunsAgain) {
  TeslaWorld t;
  t.left->Switch();
  t.right->Switch();
  while (!(t.left->IsOn() && t.right->IsOn())) t.Frames(1);
  // Frames keep coming behind the pause panel; a hit there could beat the
  // boss and win the level while the game is paused.
  t.w.runtime->clock().SetTimeScale(0);
  // The frame count runs on at time scale 0, so three multiples of 30 pass here and the count
  // alone must not set off the hit.
  t.Frames(90);
  EXPECT_EQ(t.boss->lifes, t.lifes);
  EXPECT_TRUE(t.left->IsOn() && t.right->IsOn());
  t.w.runtime->clock().SetTimeScale(1);
  // Any 30 frames in a row hold exactly one multiple of 30, so exactly one hit is due.
  t.Frames(30);
  EXPECT_EQ(t.boss->lifes, t.Hit());
}

TEST(GrassTesla, ATapWhileSwitchingOnStartsTheSwitchingOver) {
  TeslaWorld t;
  t.left->Switch();
  t.Frames(18);  // 0.3 s into the 0.5 s switching on
  t.left->Switch();
  // By now 0.6 s have passed since the first tap but 0.3 s since the second. The post is still
  // off, so the time runs from the second tap; the 30 frames below bring that to 0.8 s.
  t.Frames(18);
  EXPECT_FALSE(t.left->IsOn()) << "the first switching on was cut short";
  t.Frames(30);
  EXPECT_TRUE(t.left->IsOn());
}

TEST(GrassTesla, TheTeslaJumperAndTheTeslaNodeSwitchTheirPostOnATap) {
  TeslaWorld t;
  auto* jumper = t.level->Find("Left")->GetComponent<game::JumperTeslaController>();
  ASSERT_EQ(jumper->tesla, t.left);
  for (game::Phase phase : {game::Phase::SWIPE_LEFT, game::Phase::HOLD_UP, game::Phase::DOWN}) jumper->Act(phase);
  t.Frames(60);
  EXPECT_FALSE(t.left->IsOn());
  jumper->Act(game::Phase::TAP);
  t.Frames(60);
  EXPECT_TRUE(t.left->IsOn());

  auto* node = t.level->Find("Right")->AddComponent<game::TeslaForJumper>();
  // The component is added by hand here, not read from level data, so its post must be set before
  // the first call of Act.
  node->tesla = t.right;
  node->Act(game::Phase::HOLD);
  node->Act(game::Phase::TAP);
  EXPECT_FALSE(node->IsSelfActionInProgress());
  // Half a second of switching on takes 30 frames, and the next multiple of 30 is at most about as
  // far away again.
  t.Frames(60);
  EXPECT_EQ(t.boss->lifes, t.Hit()) << "both posts came on and hit the boss";
}

}  // namespace
