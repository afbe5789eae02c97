#include "bosses/grass_boss.h"

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace game {

void SeedKiller::OnCreate() {
  collider2D = gameObject().GetComponent<engine::Collider2D>();
  // Harmless until the top weapon attacks.
  collider2D->SetEnabled(false);
}

void SeedKiller::Activate() { collider2D->SetEnabled(true); }
void SeedKiller::Deactivate() { collider2D->SetEnabled(false); }
bool SeedKiller::IsActive() const { return collider2D->Enabled(); }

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
  velocity = (target->LocalPosition() - startLocalPosition) / APPEARENCE_TIME;
}

void GrassWeaponBottomStem::Recharge() {
  state = State::IDLE;
  gameObject().SetLocalPosition(startLocalPosition);
}

void GrassWeaponBottomStem::Tick() {
  engine::GameObject& self = gameObject();
  const float dt = DeltaTime();
  switch (state) {
    case State::ATTACKING:
      self.SetLocalPosition(self.LocalPosition() + velocity * dt);
      self.SetLocalRotation(self.LocalRotation() * engine::FromEuler(0, RISE_SPIN * dt, 0));
      if (self.LocalPosition().y - target->LocalPosition().y > 0) {
        self.SetLocalPosition(target->LocalPosition());
        state = State::IN_THE_TOP;
        startRotatingTime = Now();
      }
      break;
    case State::IN_THE_TOP:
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
  if (!isPrepared) return;
  appearEffectPart->Attack();
  stem->Attack();
  isPrepared = false;
}

void GrassWeaponBottom::Recharge() {
  isPrepared = false;
  stem->Recharge();
}

void GrassBoss::OnFirstActivate() {
  StartCycle();
}

void GrassBoss::PrepareAttack() {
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
  stem->ActivateKillers();
  bossAnimator->SetTrigger("Attack");
  topWeaponAnimator->SetTrigger("Attack");
}

void GrassBoss::AttackBottom() {
  if (bottomSound) bottomSound->Play();
  for (GrassWeaponBottom* spot : bottomWeapon) spot->Attack();
}

void GrassBoss::Recharge() {
  for (engine::Animator* animator : {bossAnimator, topWeaponAnimator}) {
    animator->ResetTrigger("Prepare");
    animator->ResetTrigger("Attack");
  }
  stem->DeactivateKillers();
  currentWeapon = random().Range(0, 3);
}

void GrassBoss::CleanUp() { container->SetActive(false); }

void StemAnimationEventReceiver::OnAnimationEvent(const std::string& name) {
  if (name == "AttackEvent" && attackSound) attackSound->Play();
}

}  // namespace game
