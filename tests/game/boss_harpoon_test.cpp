// The harpoon jumper and its arrow, on the eel's level: ready after its
// recharge time, one hit per shot, a miss that flies on until the recharge.
#include <glm/geometric.hpp>

#include "boss_world.h"
#include "bosses/electric_eel_boss.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "bosses/harpoon_arrow.h"
#include "bosses/jumper_harpoon_controller.h"

namespace {

using boss_testing::BossWorld;
using game::HarpoonArrow;
using game::JumperHarpoonController;
using game::Phase;

struct HarpoonWorld {
  HarpoonWorld() {
    level = w.BuildAsset("levels/boss_eel.json");
    harpoon = level->Find("Left")->GetComponent<JumperHarpoonController>();
    arrow = harpoon->arrow;
    eel = level->Find("Electric Eel")->GetComponent<game::ElectricEelBoss>();
    // The frame comes before `rest` is read, so that the position stored is that of the arrow
    // after its setup.
    w.StepFrames(1);
    rest = arrow->gameObject().Position();
  }
  // The visible part is a child of the arrow, so it can be hidden after a hit while the arrow
  // object stays active and can be brought back.
  engine::GameObject& Avatar() { return *arrow->gameObject().Find(HarpoonArrow::AVATAR); }
  BossWorld w;
  engine::GameObject* level = nullptr;
  JumperHarpoonController* harpoon = nullptr;
  HarpoonArrow* arrow = nullptr;
  game::ElectricEelBoss* eel = nullptr;
  engine::Vec3 rest{0, 0, 0};
};

TEST(Harpoon, ReadyOnlyAfterItsRechargeTimeAndThenOneShotPerRecharge) {
  HarpoonWorld h;
  h.harpoon->Act(Phase::TAP);
  EXPECT_FALSE(h.arrow->IsShooting()) << "not ready before the first recharge time has passed";
  // The clock starts at 0, so the recharge time is also the moment of the first readiness; 0.05 s
  // more gets past the frame it falls on.
  h.w.RunUntil(h.harpoon->rechargeTime + 0.05f);
  ASSERT_TRUE(h.harpoon->IsReadyToFire());
  for (Phase phase : {Phase::SWIPE_LEFT, Phase::HOLD_UP, Phase::DOWN}) h.harpoon->Act(phase);
  EXPECT_FALSE(h.arrow->IsShooting());
  h.harpoon->Act(Phase::TAP);
  EXPECT_TRUE(h.arrow->IsShooting());
  const float shot = h.harpoon->ShootTime();
  // The dot product of two unit vectors is 1 when they point the same way, so this checks that the
  // shot goes from the rest position to where the eel is now.
  const engine::Vec3 aim = glm::normalize(h.eel->gameObject().Position() - h.rest);
  EXPECT_NEAR(glm::dot(h.arrow->Direction(), aim), 1.0f, 1e-5f);
  auto* sound = h.harpoon->shootSound;
  EXPECT_EQ(sound->PlayCount(), 1);
  h.w.RunUntil(shot + 1.0f);
  h.harpoon->Act(Phase::TAP);
  // The stored time must be the very same value, because the next recharge is counted from it and
  // a refused tap must not push that back.
  EXPECT_EQ(h.harpoon->ShootTime(), shot);
  EXPECT_EQ(sound->PlayCount(), 1);
}

TEST(Harpoon, OneShotCountsOneHitAndTheArrowComesBackAtTheRecharge) {
  HarpoonWorld h;
  const int before = h.eel->lifes;
  h.w.RunUntil(h.harpoon->rechargeTime + 0.05f);
  h.harpoon->Act(Phase::TAP);
  const float shot = h.harpoon->ShootTime();
  h.w.RunUntil(shot + 1.0f);
  EXPECT_EQ(h.eel->lifes, before - game::Boss::DAMAGE_PER_HIT);
  EXPECT_FALSE(h.arrow->IsShooting());
  EXPECT_FALSE(h.Avatar().ActiveSelf());
  // Pushed out of the eel and back in, the spent arrow counts no second hit.
  const engine::Vec3 at = h.arrow->gameObject().Position();
  // Six units away for three frames ends the contact, so putting the arrow back makes a fresh one,
  // which would count if the arrow were still live.
  h.arrow->gameObject().SetPosition(at + engine::Vec3(6, 0, 0));
  h.w.StepFrames(3);
  h.arrow->gameObject().SetPosition(at);
  h.w.StepFrames(3);
  EXPECT_EQ(h.eel->lifes, before - game::Boss::DAMAGE_PER_HIT);
  h.w.RunUntil(shot + h.harpoon->rechargeTime + 0.05f);
  EXPECT_TRUE(h.harpoon->IsReadyToFire());
  EXPECT_TRUE(h.Avatar().ActiveSelf());
  EXPECT_LT(glm::length(h.arrow->gameObject().Position() - h.rest), 1e-4f);
  // A volume left off after the hit would let the next shot pass through the eel.
  EXPECT_TRUE(h.arrow->gameObject().GetComponent<engine::Collider2D>()->Enabled());
}

TEST(Harpoon, AMissFliesOnUntilTheRecharge) {
  HarpoonWorld h;
  engine::GameObject* away = h.w.scene().CreateObject("Away");
  away->SetPosition(h.rest + engine::Vec3(-10, 0, 0));
  // The target must be replaced before the tap, since the shot takes its direction at that moment.
  h.harpoon->target = away;
  const int before = h.eel->lifes;
  h.w.RunUntil(h.harpoon->rechargeTime + 0.05f);
  h.harpoon->Act(Phase::TAP);
  const float shot = h.harpoon->ShootTime();
  h.w.RunUntil(shot + 1.5f);
  EXPECT_TRUE(h.arrow->IsShooting());
  // The target stood 10 units away, so more than 20 shows that the arrow does not stop at the
  // point it was aimed at.
  EXPECT_GT(glm::length(h.arrow->gameObject().Position() - h.rest), 20.0f);
  EXPECT_EQ(h.eel->lifes, before);
  h.w.RunUntil(shot + h.harpoon->rechargeTime + 0.05f);
  EXPECT_FALSE(h.arrow->IsShooting());
  EXPECT_LT(glm::length(h.arrow->gameObject().Position() - h.rest), 1e-4f);
}

TEST(Harpoon, AnArrowAtItsTargetStandsStill) {
  HarpoonWorld h;
  // The distance to the target is zero, and normalizing such a vector would give NaN. The
  // direction must come out as zero, or the arrow's position would be lost with the first step.
  h.arrow->Shoot(h.arrow->gameObject().Position());
  EXPECT_EQ(h.arrow->Direction(), engine::Vec3(0, 0, 0));
  h.w.StepFrames(5);
  EXPECT_LT(glm::length(h.arrow->gameObject().Position() - h.rest), 1e-5f);
}

}  // namespace
