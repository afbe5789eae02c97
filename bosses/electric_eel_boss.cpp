/*
 * Runs a salvo in three steps around one bolt per tail tip. Building the eel hangs a bolt under
 * each tip and gives it the target with the same index. PrepareAttack marks the picked bolts and
 * signals the body; Attack then tells the whole list to fire, and unmarked bolts ignore it. A
 * fired bolt stretches to its target and hides itself by its own timer. The neck is aimed
 * separately, in the late tick.
 */
#include "bosses/electric_eel_boss.h"

#include <string>

#include <glm/geometric.hpp>

#include "bosses/boss_data_check.h"
#include "bosses/boss_fields.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "player/player.h"

namespace game {

namespace {
// Shorter aims than this have no direction to turn to.
constexpr float kMinAim = 1e-4f;
}  // namespace

void Bolt::OnFirstActivate() {
  container->SetActive(false);
  fireTime = Now();
  isFiring = false;
  isPrepared = false;
}

// The mark is used up here, so a second Fire without a new Prepare does nothing.
void Bolt::Fire() {
  if (!isPrepared) return;
  isPrepared = false;
  fireTime = Now();
  isFiring = true;
  container->SetActive(true);
  if (effect) effect->Play();
  const engine::Vec3 aim = target->Position() - gameObject().Position();
  const float length = glm::length(aim);
  // A target right at the tip leaves the bolt turned as it was.
  if (length > kMinAim) gameObject().SetRotation(engine::FromToRotation(engine::Vec3(0, 1, 0), aim / length));
  // The length is divided by the model's 20 units: a target 30 units away gives scale 1.5. All
  // three axes share the factor, so a longer bolt is also thicker.
  const float s = length / MODEL_LENGTH;
  gameObject().SetLocalScale(engine::Vec3(s, s, s));
}

void Bolt::Tick() {
  // A bolt fired at 10.0 s is hidden on the first tick after 10.8 s.
  if (isFiring && Now() > fireTime + BOLT_SHOW_TIME) {
    isFiring = false;
    container->SetActive(false);
  }
}

void Bolt::Hide() {
  container->SetActive(false);
  isFiring = false;
}

void ElectricEelBoss::OnCreate() {
  StartCycle();
  bolts.clear();
  for (std::size_t i = 0; i < tailTips.size(); ++i) {
    // As a child of the tip, the bolt's origin moves with the tail, and Fire measures its aim from
    // there.
    engine::GameObject* copy = gameObject().scene().Instantiate(*boltPrefab, tailTips[i]);
    copy->SetLocalPosition(engine::Vec3(0, 0, 0));
    copy->SetLocalRotation(engine::IdentityRotation());
    Bolt* bolt = copy->GetComponent<Bolt>();
    // Tips and targets pair by index, which relies on the check in Bind that compares targets with
    // the number of tips.
    bolt->SetTarget(targets[i]);
    bolts.push_back(bolt);
  }
  shotSound = gameObject().GetComponent<engine::AudioSource>();
}

void ElectricEelBoss::PrepareAttack() {
  PickSalvo(static_cast<int>(bolts.size()), [this](int b) { PrepareSlot(b); });
}

void ElectricEelBoss::PrepareSlot(int i) {
  bolts[static_cast<std::size_t>(i)]->Prepare();
  // Slots count from 0 and triggers from 1, so slot 0 sends "1".
  if (bossAnimator) bossAnimator->SetTrigger(std::to_string(i + 1));
}

void ElectricEelBoss::Attack() {
  if (shotSound) shotSound->Play();
  for (Bolt* bolt : bolts) bolt->Fire();
}

void ElectricEelBoss::HideBolts() {
  for (Bolt* bolt : bolts) bolt->Hide();
}

void ElectricEelBoss::LateTick() { AimNeck(); }

// With the fish at x 3, z 1 and the neck at x 0, z 10, the aim is (3, 0, -14); height plays no
// part.
void ElectricEelBoss::AimNeck() {
  if (!neckTransform || !Player::_singleton) return;
  const engine::Vec3 p = Player::_singleton->gameObject().Position();
  const engine::Vec3 k = neckTransform->Position();
  // The fish seen at the neck's own height, shifted 5 units towards -z.
  const engine::Vec3 aim(p.x - k.x, 0.0f, p.z - k.z - 5.0f);
  const float length = glm::length(aim);
  // No direction to face: the neck stays as it is.
  if (length <= kMinAim) return;
  // This sets the world rotation afresh on each call, so the -90 degree turn applied after it does
  // not add up from frame to frame.
  neckTransform->SetRotation(engine::FromToRotation(engine::Vec3(0, 0, -1), aim / length));
  neckTransform->SetLocalRotation(neckTransform->LocalRotation() * engine::FromEuler(-90.0f, 0.0f, 0.0f));
}

void ElectricEelBoss::Bind(engine::TypeBuilder<ElectricEelBoss>& type) {
  AddBossFields(type)
      .Field("tailTips", &ElectricEelBoss::tailTips)
      .Field("boltPrefab", &ElectricEelBoss::boltPrefab)
      .Field("neckTransform", &ElectricEelBoss::neckTransform)
      .Check([](const ElectricEelBoss& eel, engine::BuildContext& ctx) {
        RequireSlots(eel.tailTips, "tailTips", 2, ctx);
        RequireTargets(eel.targets, eel.tailTips.size(), "tailTips", ctx);
        RequireTemplateWith<Bolt>(eel.boltPrefab, "boltPrefab", ctx);
      });
}

void Bolt::Bind(engine::TypeBuilder<Bolt>& type) {
  type.Field("effect", &Bolt::effect).Child("container", &Bolt::container, "Container");
}

}  // namespace game
