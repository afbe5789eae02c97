/*
 * Runs the owl's feathers through their cycle. On first activation the boss makes one feather per
 * holder and pairs it with the aim point of the same index. PrepareAttack then prepares a picked
 * few, Attack calls Fire on the whole list, and Recharge hides them all. The flags isPrepared and
 * isFiring carry a feather through this: Prepare sets the first, Fire needs it and sets the
 * second, and Hide clears both.
 */
#include "bosses/owl_boss.h"

#include <glm/geometric.hpp>

#include "bosses/boss_data_check.h"
#include "bosses/boss_fields.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "world/const.h"
#include "player/player.h"

namespace game {

void OwlFeather::OnCreate() {
  featherCollider = gameObject().GetComponent<engine::Collider2D>();
  sound = gameObject().GetComponent<engine::AudioSource>();
}

// The current parent is remembered as the holder, so this has to be called while the feather still
// sits there, before any Fire moves it to the level root.
void OwlFeather::SetTarget(engine::GameObject* aim) {
  target = aim;
  staticParent = gameObject().Parent();
}

void OwlFeather::Prepare() {
  isPrepared = true;
  // A thrown feather hangs under the level root, so it is first put under its holder again; the
  // zero position and identity rotation below are then relative to that holder.
  gameObject().SetParent(staticParent, false);
  gameObject().SetLocalPosition(engine::Vec3(0, 0, 0));
  gameObject().SetLocalRotation(engine::IdentityRotation());
  runtime().physics().ForgetMotion(featherCollider);
  visiblePart->SetActive(true);
}

void OwlFeather::Fire() {
  // Attack fires every feather, and this test holds back those not picked for the salvo.
  if (!isPrepared) return;
  isFiring = true;
  const engine::Vec3 line = target->Position() - gameObject().Position();
  const float length = glm::length(line);
  // Already at its aim point: it stays where it is.
  direction = length > 1e-4f ? line / length : engine::Vec3(0, 0, 0);
  featherCollider->SetEnabled(true);
  // Out of the holder, the feather is no longer carried along by the owl while it flies.
  gameObject().SetParent(&LevelRootOf(gameObject()), true);
}

void OwlFeather::Tick() {
  // The direction has length 1 or 0, so a frame of 0.02 s moves the feather 0.6 units, or not at
  // all.
  if (isFiring) gameObject().SetPosition(gameObject().Position() + direction * (SPEED * DeltaTime()));
}

void OwlFeather::OnTriggerEnter(const engine::Contact& contact) {
  if (contact.OtherTag() == Const::OBSTACLE_TAG) {
    Hide();
    if (effect) effect->Play();
    if (sound) sound->Play();
  } else if (contact.OtherTag() == Const::PLAYER_TAG) {
    log().Write("Player is hurt!");
    Player::hurtDelegate.Raise(runtime());
    Hide();
    if (effect) effect->Play();
  }
}

// The feather stays under its current parent; only the next Prepare takes it back to the holder.
void OwlFeather::Hide() {
  isFiring = false;
  isPrepared = false;
  visiblePart->SetActive(false);
  featherCollider->SetEnabled(false);
}

void OwlBoss::OnFirstActivate() {
  StartCycle();
  feathers.clear();
  for (std::size_t i = 0; i < featherHolders.size(); ++i) {
    engine::GameObject* copy = gameObject().scene().Instantiate(*featherPrefab, featherHolders[i]);
    copy->SetLocalPosition(engine::Vec3(0, 0, 0));
    copy->SetLocalRotation(engine::IdentityRotation());
    OwlFeather* feather = copy->GetComponent<OwlFeather>();
    feather->SetTarget(targets[i]);
    feathers.push_back(feather);
  }
}

void OwlBoss::PrepareAttack() {
  if (bossAnimator) bossAnimator->SetTrigger("Prepare");
  PickSalvo(static_cast<int>(feathers.size()), [this](int f) { PrepareSlot(f); });
}

void OwlBoss::Attack() {
  if (bossAnimator) bossAnimator->SetTrigger("Attack");
  for (OwlFeather* feather : feathers) feather->Fire();
}

void OwlBoss::Recharge() {
  for (OwlFeather* feather : feathers) feather->Hide();
}

void OwlBoss::CleanUp() { container->SetActive(false); }

void OwlAnimationEventReceiver::OnCreate() { sound = gameObject().GetComponent<engine::AudioSource>(); }

void OwlAnimationEventReceiver::OnAnimationEvent(const std::string& name) {
  if (name == "FlapSound" && sound) sound->Play();
}

void OwlBoss::Bind(engine::TypeBuilder<OwlBoss>& type) {
  AddBossFields(type)
      .Field("featherHolders", &OwlBoss::featherHolders)
      .Field("featherPrefab", &OwlBoss::featherPrefab)
      .Check([](const OwlBoss& owl, engine::BuildContext& ctx) {
        RequireSlots(owl.featherHolders, "featherHolders", 2, ctx);
        // OnFirstActivate reads targets[i] for each holder i, so the targets are checked against
        // the number of holders.
        RequireTargets(owl.targets, owl.featherHolders.size(), "featherHolders", ctx);
        RequireTemplateWith<OwlFeather>(owl.featherPrefab, "featherPrefab", ctx);
      })
      .Child("container", &OwlBoss::container, "Container");
}

void OwlFeather::Bind(engine::TypeBuilder<OwlFeather>& type) {
  type.Field("effect", &OwlFeather::effect)
      .Field("visiblePart", &OwlFeather::visiblePart)
      .Check([](const OwlFeather& feather, engine::BuildContext& ctx) {
        RequireSet(feather.visiblePart, "visiblePart", ctx);
        RequireOwn<engine::Collider2D>(feather.gameObject(), "it hits the fish and obstacles", ctx);
      });
}

}  // namespace game
