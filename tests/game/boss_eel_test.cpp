// The electric eel and its bolts, and the shot counts of the three bosses
// that fire projectiles.
#include <glm/geometric.hpp>

#include "boss_world.h"
#include "bosses/electric_eel_boss.h"
#include "bosses/hedgehog_fish_boss.h"
#include "bosses/owl_boss.h"
#include "engine/audio_source.h"

namespace {

using boss_testing::BossWorld;
using game::Bolt;
using game::ElectricEelBoss;

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the limit allows a difference of about 1.6 degrees.
bool SameRotation(const engine::Quat& a, const engine::Quat& b) { return std::fabs(glm::dot(a, b)) > 0.9999f; }

TEST(BossSalvos, ShotCountsCycleInEachBossesOwnOrder) {
  struct Case {
    const char* file;
    // Five salvos for a cycle of three counts, so the first two counts must come round again.
    std::vector<int> counts;
  };
  for (const Case& k : {Case{"templates/bosses/eel.json", {2, 3, 4, 2, 3}},
                        Case{"templates/bosses/hedgehog.json", {1, 2, 3, 1, 2}},
                        Case{"templates/bosses/owl.json", {3, 1, 2, 3, 1}}}) {
    BossWorld w;
    // Asked for by the base class, so one loop can serve three kinds of boss.
    game::Boss* boss = w.AddBoss<game::Boss>(k.file);
    std::vector<int> seen;
    for (std::size_t salvo = 0; salvo < k.counts.size(); ++salvo) {
      // Read before PrepareAttack, so it is the count of the salvo that is about to be prepared.
      seen.push_back(boss->NextShotCount());
      boss->PrepareAttack();
      boss->Recharge();
    }
    EXPECT_EQ(seen, k.counts) << k.file;
  }
}

TEST(EelBoss, PicksFireOneBoltPerTipAndTellTheBodyEachTip) {
  BossWorld w;
  auto* eel = w.AddBoss<ElectricEelBoss>("templates/bosses/eel.json");
  ASSERT_EQ(eel->Bolts().size(), 3u);
  // Each pick tells the body its tip: the picks 0, 2, 0, 1 set the triggers 1, 3, 1, 2.
  const struct {
    int pick;
    const char* trigger;
  } picks[] = {{0, "1"}, {2, "3"}, {0, "1"}, {1, "2"}};
  for (const auto& p : picks) {
    // No frame runs between the picks, so a trigger from an earlier pick could still be set and
    // hide a wrong one.
    for (const char* t : {"1", "2", "3"}) eel->bossAnimator->ResetTrigger(t);
    // Picks count from 0, the animator's triggers from 1.
    eel->PrepareSlot(p.pick);
    for (const char* t : {"1", "2", "3"}) {
      EXPECT_EQ(eel->bossAnimator->GetBool(t), std::string(t) == p.trigger) << "pick " << p.pick << ", trigger " << t;
    }
  }
  for (Bolt* bolt : eel->Bolts()) EXPECT_FALSE(bolt->Container()->ActiveSelf()) << "prepared bolts stay hidden";
  // Four picks for three tips: tip 0 was picked twice but has just one bolt to fire. The whole
  // salvo plays its sound once.
  eel->Attack();
  for (Bolt* bolt : eel->Bolts()) {
    EXPECT_TRUE(bolt->IsFiring());
    EXPECT_FALSE(bolt->IsPrepared());
    EXPECT_TRUE(bolt->Container()->ActiveSelf());
  }
  EXPECT_EQ(eel->gameObject().GetComponent<engine::AudioSource>()->PlayCount(), 1);
}

TEST(EelBoss, ABoltReachesItsTargetAndShowsForEightTenthsOfASecond) {
  BossWorld w;
  auto* eel = w.AddBoss<ElectricEelBoss>("templates/bosses/eel.json");
  Bolt* bolt = eel->Bolts()[0];
  w.StepTo(2.0f);
  engine::GameObject* aim = w.scene().CreateObject("Aim");
  // An offset of (6, -8) has length 10, so the direction is (0.6, -0.8), which the bolt's up
  // vector must match. At this distance the bolt's scale is 0.5.
  aim->SetPosition(bolt->gameObject().Position() + engine::Vec3(6, -8, 0));
  bolt->SetTarget(aim);
  eel->PrepareSlot(0);
  eel->Attack();
  EXPECT_NEAR(bolt->gameObject().LocalScale().x, 0.5f, 1e-5f);
  EXPECT_EQ(bolt->gameObject().LocalScale().x, bolt->gameObject().LocalScale().z);
  const engine::Vec3 up = bolt->gameObject().Up();
  EXPECT_NEAR(up.x, 0.6f, 1e-4f);
  EXPECT_NEAR(up.y, -0.8f, 1e-4f);
  // Fired at 2.0, so 2.8 is exactly 0.8 s later and the bolt still shows; one frame of 1/64 s more
  // hides it.
  w.StepTo(2.8f);
  EXPECT_TRUE(bolt->Container()->ActiveSelf()) << "shown until more than 0.8 s have passed";
  w.StepTo(2.8f + 1.0f / 64);
  EXPECT_FALSE(bolt->Container()->ActiveSelf());
  EXPECT_FALSE(bolt->IsFiring());
}

TEST(EelBoss, TheDefeatHidesShowingBoltsAndPreparedOnesNeverFire) {
  BossWorld w;
  auto* eel = w.AddBoss<ElectricEelBoss>("templates/bosses/eel.json");
  eel->PrepareSlot(0);
  eel->Attack();
  // Bolt 1 is prepared while bolt 0 is still showing, so the defeat meets one bolt in each state.
  eel->PrepareSlot(1);
  while (!eel->IsDefeated()) eel->Hurt();
  // The bolts are hidden in the frame after the last hit, not by Hurt itself.
  w.StepFrames(1);
  for (Bolt* bolt : eel->Bolts()) EXPECT_FALSE(bolt->Container()->ActiveSelf());
  bool fired = false;
  // Ten seconds of frames, looked at one by one: a bolt fires for only 0.8 s, and a single check
  // at the end could miss it.
  for (int frame = 0; frame < 64 * 10; ++frame) {
    w.StepFrames(1);
    fired = fired || eel->Bolts()[1]->IsFiring();
  }
  EXPECT_FALSE(fired);
}

TEST(EelBoss, TheNeckFacesTheFishAndHoldsStillWithNoDirectionToFace) {
  BossWorld w;
  auto* eel = w.AddBoss<ElectricEelBoss>("templates/bosses/eel.json");
  w.AddFish();
  engine::GameObject* neck = eel->neckTransform;
  const engine::Vec3 k = neck->Position();
  // Straight below the neck: the aim is (0, 0, -5) and the neck turns by the correction alone.
  w.player->gameObject().SetPosition({k.x, k.y - 6, k.z});
  w.StepFrames(1);
  EXPECT_TRUE(SameRotation(neck->Rotation(), engine::FromEuler(-90, 0, 0)));
  // Five units to the right: an eighth of a turn about y, towards +x.
  w.player->gameObject().SetPosition({neck->Position().x + 5, k.y - 6, k.z});
  w.StepFrames(1);
  // The correction of -90 degrees about x applies first, then the turn about y. Five to the side
  // and five in depth make 45 degrees; the fish being 6 lower tilts nothing.
  EXPECT_TRUE(SameRotation(neck->Rotation(), engine::FromEuler(0, -45, 0) * engine::FromEuler(-90, 0, 0)));
  // Five units behind the neck the aim is zero: the neck stays as it was.
  const engine::Quat before = neck->Rotation();
  // The 5 in z cancels the depth of the aim, and the height of 2 does not count, so no direction
  // is left.
  w.player->gameObject().SetPosition({k.x, k.y + 2, k.z + 5});
  w.StepFrames(1);
  const engine::Quat after = neck->Rotation();
  // Normalising a zero vector would give NaN, which would then spread into the rotation.
  EXPECT_TRUE(std::isfinite(after.w) && std::isfinite(after.x));
  EXPECT_TRUE(SameRotation(after, before));
}

}  // namespace
