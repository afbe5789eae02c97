/*
 * Runs a boss with two weapons. Recharge draws currentWeapon, and both PrepareAttack and Attack
 * read it, so the warning and the strike of a cycle belong to the same weapon as long as Recharge
 * does not come between them. The top weapon enables its seeds' colliders at the attack and
 * Recharge disables them. The ground weapon marks some spots, and only those strike; their stems
 * then rise, spin and sink in their own Tick, without the boss steering them.
 */
#include "bosses/grass_boss.h"

#include "bosses/boss_data_check.h"
#include "bosses/boss_fields.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/scene.h"

namespace game {

void SeedKiller::OnCreate() {
  // The check in SeedKiller's Bind demands this collider, which is why it is used here and below
  // without a null test.
  collider2D = gameObject().GetComponent<engine::Collider2D>();
  // Harmless until the top weapon attacks.
  collider2D->SetEnabled(false);
}

void SeedKiller::Activate() { collider2D->SetEnabled(true); }
void SeedKiller::Deactivate() { collider2D->SetEnabled(false); }
bool SeedKiller::IsActive() const { return collider2D->Enabled(); }

// Fills the seed list once, in the order of the bones. Until then the list is empty, and switching
// the killers on or off does nothing.
void GrassStem::OnFirstActivate() {
  for (engine::GameObject* bone : seedBones) {
    engine::GameObject* copy = gameObject().scene().Instantiate(*seedPrefab, bone);
    copy->SetLocalPosition(engine::Vec3(0, 0, 0));
    copy->SetLocalRotation(engine::IdentityRotation());
    seeds.push_back(copy->GetComponent<SeedKiller>());
  }
}

void GrassStem::ActivateKillers() {
  for (SeedKiller* seed : seeds) seed->Activate();
}

void GrassStem::DeactivateKillers() {
  for (SeedKiller* seed : seeds) seed->Deactivate();
}

void GrassWeaponBottomAppearence::Prepare() { animator->SetTrigger("Prepare"); }
void GrassWeaponBottomAppearence::Attack() { animator->SetTrigger("Attack"); }

void GrassWeaponBottomStem::OnFirstActivate() {
  startLocalPosition = gameObject().LocalPosition();
  // The speed that covers the whole way in 1.5 s: a target 3 units above the start gives 2 units a
  // second. It is worked out only here, while Tick compares with the target's current place, so
  // the two agree only if the target stays put.
  velocity = (target->LocalPosition() - startLocalPosition) / APPEARENCE_TIME;
}

// Cuts any phase short and jumps to the resting place; the rotation reached so far is kept.
void GrassWeaponBottomStem::Recharge() {
  state = State::IDLE;
  gameObject().SetLocalPosition(startLocalPosition);
}

// The phases run ATTACKING, IN_THE_TOP, DISAPPEARING, IDLE, which is not the order of the enum's
// numbers. They take about 1.5 s up, 1.5 s at the top and 0.75 s down, some 3.75 s in all, with
// each change falling on a frame.
void GrassWeaponBottomStem::Tick() {
  engine::GameObject& self = gameObject();
  const float dt = DeltaTime();
  switch (state) {
    case State::ATTACKING:
      self.SetLocalPosition(self.LocalPosition() + velocity * dt);
      self.SetLocalRotation(self.LocalRotation() * engine::FromEuler(0, RISE_SPIN * dt, 0));
      // Height alone decides the arrival, so the target must be above the start. The last step
      // usually overshoots, and the snap to the target removes the excess.
      if (self.LocalPosition().y - target->LocalPosition().y > 0) {
        self.SetLocalPosition(target->LocalPosition());
        state = State::IN_THE_TOP;
        startRotatingTime = Now();
      }
      break;
    case State::IN_THE_TOP:
      // The wait is measured on the clock from the moment of arrival; the stem only spins, about
      // 360 degrees in 1.5 s.
      if (Now() - startRotatingTime < APPEARENCE_TIME) {
        self.SetLocalRotation(self.LocalRotation() * engine::FromEuler(0, TOP_SPIN * dt, 0));
      } else {
        state = State::DISAPPEARING;
      }
      break;
    case State::DISAPPEARING:
      // Down at twice the speed, spinning the other way.
      self.SetLocalPosition(self.LocalPosition() - velocity * (2 * dt));
      self.SetLocalRotation(self.LocalRotation() * engine::FromEuler(0, -TOP_SPIN * dt, 0));
      // The same test turned round: once below the start, the stem snaps back to it, so repeated
      // attacks do not drift away from the resting place.
      if (self.LocalPosition().y - startLocalPosition.y < 0) {
        self.SetLocalPosition(startLocalPosition);
        state = State::IDLE;
      }
      break;
    case State::IDLE:
      break;
  }
}

void GrassWeaponBottom::Prepare() {
  isPrepared = true;
  appearEffectPart->Prepare();
}

void GrassWeaponBottom::Attack() {
  // Attack reaches all the spots; this is what limits the strike to the warned ones.
  if (!isPrepared) return;
  appearEffectPart->Attack();
  stem->Attack();
  // One warning allows one strike; the next needs a new Prepare.
  isPrepared = false;
}

// Withdraws a pending warning too, so an Attack that follows without a Prepare leaves the stem at
// rest.
void GrassWeaponBottom::Recharge() {
  isPrepared = false;
  stem->Recharge();
}

void GrassBoss::OnFirstActivate() {
  StartCycle();
}

void GrassBoss::PrepareAttack() {
  // Values 1 and 2 both mean the ground weapon; 0 falls through to the top one. Attack splits the
  // same way.
  if (currentWeapon > 0) {
    PrepareBottomAttack();
    return;
  }
  if (topPrepareSound) topPrepareSound->Play();
  bossAnimator->SetTrigger("Prepare");
  topWeaponAnimator->SetTrigger("Prepare");
}

void GrassBoss::PrepareBottomAttack() {
  if (bottomSound) bottomSound->Play();
  // Five spots, whatever the list holds: the data check keeps it at five.
  PickSalvo(BOTTOM_SPOTS, [this](int b) { bottomWeapon[static_cast<std::size_t>(b)]->Prepare(); });
}

void GrassBoss::Attack() {
  if (currentWeapon > 0) {
    AttackBottom();
    return;
  }
  // The seeds can hurt from this moment, not from a point in the swing, and stay so until
  // Recharge.
  stem->ActivateKillers();
  bossAnimator->SetTrigger("Attack");
  topWeaponAnimator->SetTrigger("Attack");
}

void GrassBoss::AttackBottom() {
  if (bottomSound) bottomSound->Play();
  // Calling the spots that were not picked is harmless, since they return at once.
  for (GrassWeaponBottom* spot : bottomWeapon) spot->Attack();
}

void GrassBoss::Recharge() {
  // Clears triggers that the animators have not used yet, so a leftover "Attack" cannot start a
  // swing in a later cycle. Both animators are required by Bind.
  for (engine::Animator* animator : {bossAnimator, topWeaponAnimator}) {
    animator->ResetTrigger("Prepare");
    animator->ResetTrigger("Attack");
  }
  // Runs after a ground attack as well, where the seeds are already off and nothing changes.
  stem->DeactivateKillers();
  // Draws 0, 1 or 2 for the next cycle. Two of the three values mean the ground weapon, so it
  // comes up twice as often as the top one.
  currentWeapon = random().Range(0, 3);
}

void GrassBoss::CleanUp() { container->SetActive(false); }

void StemAnimationEventReceiver::OnAnimationEvent(const std::string& name) {
  // Other event names are ignored, and a weapon without a sound stays silent.
  if (name == "AttackEvent" && attackSound) attackSound->Play();
}

void GrassBoss::Bind(engine::TypeBuilder<GrassBoss>& type) {
  AddBossFields(type)
      .Field("topWeaponAnimator", &GrassBoss::topWeaponAnimator)
      .Field("bottomWeapon", &GrassBoss::bottomWeapon)
      .Field("stem", &GrassBoss::stem)
      .Field("topPrepareSound", &GrassBoss::topPrepareSound)
      .Field("bottomSound", &GrassBoss::bottomSound)
      .Check([](const GrassBoss& boss, engine::BuildContext& ctx) {
        RequireSet(boss.topWeaponAnimator, "topWeaponAnimator", ctx);
        RequireSet(boss.stem, "stem", ctx);
        // PrepareBottomAttack indexes the list with numbers picked from five spots and does not
        // look at its size, so a shorter list must not get through.
        if (boss.bottomWeapon.size() != GrassBoss::BOTTOM_SPOTS) {
          ctx.Fail("'bottomWeapon' needs exactly 5 ground spots, found " + std::to_string(boss.bottomWeapon.size()));
        }
        for (std::size_t i = 0; i < boss.bottomWeapon.size(); ++i) {
          if (!boss.bottomWeapon[i]) ctx.Fail("'bottomWeapon[" + std::to_string(i) + "]' is empty");
        }
      })
      .Child("container", &GrassBoss::container, "Container");
}

void GrassStem::Bind(engine::TypeBuilder<GrassStem>& type) {
  type.Field("seedBones", &GrassStem::seedBones)
      .Field("seedPrefab", &GrassStem::seedPrefab)
      .Check([](const GrassStem& stem, engine::BuildContext& ctx) {
        RequireSlots(stem.seedBones, "seedBones", 0, ctx);
        RequireTemplateWith<SeedKiller>(stem.seedPrefab, "seedPrefab", ctx);
      });
}

void SeedKiller::Bind(engine::TypeBuilder<SeedKiller>& type) {
  type.Check([](const SeedKiller& seed, engine::BuildContext& ctx) {
    RequireOwn<engine::Collider2D>(seed.gameObject(), "it hurts the fish while the top weapon attacks", ctx);
  });
}

void GrassWeaponBottom::Bind(engine::TypeBuilder<GrassWeaponBottom>& type) {
  type.Child("stem", &GrassWeaponBottom::stem, GrassWeaponBottom::STEM)
      .Child("appearEffectPart", &GrassWeaponBottom::appearEffectPart, GrassWeaponBottom::APPEARENCE);
}

void GrassWeaponBottomAppearence::Bind(engine::TypeBuilder<GrassWeaponBottomAppearence>& type) {
  type.Field("animator", &GrassWeaponBottomAppearence::animator)
      .Check([](const GrassWeaponBottomAppearence& part, engine::BuildContext& ctx) {
        RequireSet(part.animator, "animator", ctx);
      });
}

void GrassWeaponBottomStem::Bind(engine::TypeBuilder<GrassWeaponBottomStem>& type) {
  type.Field("target", &GrassWeaponBottomStem::target)
      .Check([](const GrassWeaponBottomStem& stem, engine::BuildContext& ctx) {
        RequireSet(stem.target, "target", ctx);
        if (stem.target->Parent() != stem.gameObject().Parent()) {
          ctx.Fail("'target' must be a sibling of the stem, so that their local positions compare");
        }
        // Equal heights are refused as well: the stem would have no upward speed, the arrival test
        // needs a height above the target, and the stem would stay in ATTACKING.
        if (!(stem.target->LocalPosition().y > stem.gameObject().LocalPosition().y)) {
          ctx.Fail("'target' must lie above the stem's resting place");
        }
      });
}

void StemAnimationEventReceiver::Bind(engine::TypeBuilder<StemAnimationEventReceiver>& type) {
  type.Field("attackSound", &StemAnimationEventReceiver::attackSound);
}

}  // namespace game
