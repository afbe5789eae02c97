#include "player/player.h"

#include <string>

#include "engine/audio_source.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "world/interactive_object.h"
#include "player/audio_effect_list.h"
#include "player/fish_animator.h"
#include "player/fly_component.h"
#include "player/helmet.h"
#include "world/kind_rules.h"

namespace game {

Player* Player::_singleton = nullptr;
engine::TracedEvent<InteractiveObjectType> Player::deathDelegate{
    "Player.deathDelegate", [](InteractiveObjectType cause) { return std::string(InteractiveObjectTypeName(cause)); }};
engine::TracedEvent<> Player::winDelegate{"Player.winDelegate"};
engine::TracedEvent<> Player::hurtDelegate{"Player.hurtDelegate"};

void Player::OnCreate() {
  _singleton = this;
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (engine::GameObject* model = gameObject().Find("New Avatar/cute-fish")) fishAnimator = model->GetComponent<FishAnimator>();
  flyController = gameObject().GetComponent<FlyComponent>();
  isAlive = false;
  deathSubscription = deathDelegate.Subscribe([this](InteractiveObjectType source) { PlayerDead(source); });
  hurtSubscription = hurtDelegate.Subscribe([this] { PlayerHurt(); });
  winSubscription = winDelegate.Subscribe([this] { PlayerWon(); });
  safeTopZone = 0.93f * input().ScreenHeight();
  if (helmet && parentBoneForHelmet) helmet->gameObject().SetParent(parentBoneForHelmet);
  // Level copies are replaced wholesale: never keep standing on a freed node.
  destroyedWatch = gameObject().scene().objectDestroyed.Subscribe([this](engine::GameObject* gone) {
    if (currentInteractiveObject && &currentInteractiveObject->gameObject() == gone) currentInteractiveObject = nullptr;
    if (nextInteractiveObject && &nextInteractiveObject->gameObject() == gone) nextInteractiveObject = nullptr;
  });
}

void Player::OnDestroy() {
  deathDelegate.Unsubscribe(deathSubscription);
  hurtDelegate.Unsubscribe(hurtSubscription);
  winDelegate.Unsubscribe(winSubscription);
  gameObject().scene().objectDestroyed.Unsubscribe(destroyedWatch);
  if (_singleton == this) _singleton = nullptr;
}

void Player::Activate(bool active) {
  isAlive = active;
  if (active) {
    // Always two tracks from slot 0, whatever the kind of the object.
    if (currentInteractiveObject) flyController->UpdatePossibleTracks(currentInteractiveObject->nextObjects, 0, 2);
  } else {
    if (currentInteractiveObject) currentInteractiveObject->isFollowLandingObject = false;
    flyController->Pause();
  }
}

void Player::Restart() { Restart(engine::Vec3(0, 8, 0)); }

void Player::Restart(const engine::Vec3& position) {
  gameObject().SetPosition(position);
  gameObject().SetRotation(engine::IdentityRotation());
  if (helmet) helmet->Deactivate();
  isAlive = true;
  isDead = false;
}

void Player::Resume() { Restart(checkpoint); }

// A fish its level has switched off (a zone sliding under it: its flight is
// paused) stays off until the level switches it on again. Waking it here
// would let a swipe start a flight that the paused flight never moves, with
// the fish "flying" on its jumper for good.
void Player::WakeUp() {
  isAlive = !flyController->IsPaused();
  if (fishAnimator) fishAnimator->WakeUp();
}

void Player::SetBossMode() {
  lifes = 3;
  isBossMode = true;
}

void Player::SetSimpleMode() { isBossMode = false; }

int Player::IncreaseLifes(int amount) {
  lifes += amount;
  return lifes;
}

void Player::ActivateHelmet() {
  if (helmet) helmet->Activate();
}

bool Player::IsFlying() const { return flyController && flyController->IsFlying(); }

void Player::HideTracks() { flyController->TrackVisibility(false); }

void Player::SuccessLanding() {
  // Level within two degrees (read in [0, 360), so -1 degree is 359: tilted).
  if (fishAnimator) fishAnimator->Ground(gameObject().EulerAngles().z < 2.0f);
  currentInteractiveObject = nextInteractiveObject;
  if (!currentInteractiveObject) return;
  if (KindRuleOf(currentInteractiveObject->interactiveType).slapOnLanding) PlaySlapSound();
  currentInteractiveObject->isCurrent = true;
  UpdatePossibleTracks();
}

// What a landing means, and which tracks follow, is the kind's row in the
// kind table.
void Player::UpdatePossibleTracks() {
  InteractiveObject* current = currentInteractiveObject;
  if (!current) return;
  const KindRule& rule = KindRuleOf(current->interactiveType);
  switch (rule.arrival) {
    case ArrivalRule::SEND_LANDING:
      current->Act(Phase::LANDING);
      break;
    case ArrivalRule::WIN:
      // A fish killed on the way (a mine, the cat, a killer on the arc)
      // flies on and lands here dead: that is no win.
      if (isDead) break;
      // The win is reported before the finish hears of the landing.
      isAlive = false;
      ReportWin(runtime());
      current->Act(Phase::LANDING);
      break;
    case ArrivalRule::DIE:
      deathDelegate.Raise(runtime(), InteractiveObjectType::DEATH);
      break;
    case ArrivalRule::NONE:
      break;
  }
  // The landing may have ended the level and replaced the node.
  if (currentInteractiveObject != current) return;
  const int start = rule.tracksFromNextIndex ? current->nextIndex : 0;
  flyController->UpdatePossibleTracks(current->nextObjects, start, rule.tracksOnLanding);
}

void Player::PlayerDead(InteractiveObjectType sourceType) {
  // The helmet keeps out everything but a lethal object, and stays on.
  if (sourceType != InteractiveObjectType::DEATH && helmet && helmet->IsActive()) return;
  isAlive = false;
  isDead = true;
  if (helmet) helmet->Deactivate();
  if (fishAnimator) fishAnimator->Dead();
}

void Player::PlayerHurt() {
  // A fish that is dead (or has won) is past hurting: a boss's bolts would
  // otherwise take lives below zero and report the death again and again.
  if (!isAlive) return;
  if (helmet && helmet->IsActive()) return;
  if (!(Now() > hurtTime + HURT_DELAY)) return;
  hurtTime = Now();
  lifes -= 1;
  log().Write("Lifes: " + std::to_string(lifes));
  if (lifes < 0) {
    deathDelegate.Raise(runtime(), InteractiveObjectType::DEATH);
  }
  if (audioSource && audioList) audioSource->PlayOneShot(audioList->playerHurt);
}

void Player::PlayerWon() {
  if (isDead) return;
  processTouchesHere = false;
  PlayAquariumSound();
}

void Player::ReportWin(engine::Runtime& runtime) {
  if (_singleton && _singleton->IsDead()) {
    if (runtime.tracing) runtime.Trace("event: Player.winDelegate refused: the fish is dead");
    return;
  }
  winDelegate.Raise(runtime);
}

void Player::PlaySlapSound() {
  if (!(Now() > playedSoundTime + DELAY_BEFORE_NEXT_AUDIO)) return;
  if (!audioSource || !audioList || audioList->slapList.empty()) return;
  const int index = random().Range(0, static_cast<int>(audioList->slapList.size()));
  audioSource->PlayOneShot(audioList->slapList[static_cast<std::size_t>(index)]);
  playedSoundTime = Now();
}

void Player::PlayAquariumSound() {
  if (audioSource && audioList) audioSource->PlayOneShot(audioList->aquarium);
}

void Player::Bind(engine::TypeBuilder<Player>& type) {
  type.Field("audioList", &Player::audioList)
      .Field("processTouchesHere", &Player::processTouchesHere)
      .Field("helmet", &Player::helmet)
      .Field("parentBoneForHelmet", &Player::parentBoneForHelmet)
      .Field("currentInteractiveObject", &Player::currentInteractiveObject)
      .Field("checkpoint", &Player::checkpoint);
}

}  // namespace game
