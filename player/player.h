#pragma once
// The fish: turns one finger into actions for the object it stands on,
// launches and lands, and owns its life — lives on boss levels, the helmet,
// hurts, death, the win, its sounds — and the three static events through
// which the rest of the game reports deaths, wins and hurts.
#include "engine/component.h"
#include "engine/traced_event.h"
#include "engine/math.h"
#include "world/const.h"

namespace engine {
class AudioSource;
class GameObject;
class Runtime;
}  // namespace engine

namespace game {

class AudioEffectList;
class FishAnimator;
class FlyComponent;
class Helmet;
class InteractiveObject;

class Player : public engine::Component {
 public:
  // The last created fish; the HUD, the eel boss and the rotatable zone read it.
  static Player* _singleton;

  static constexpr float DELAY_BEFORE_NEXT_AUDIO = 0.5f;  // between two landing slaps
  static constexpr float SWIPE_THRESHOLD = 32.0f;         // screen pixels of sideways travel
  static constexpr float HOLD_DELAY = 0.2f;               // seconds before a press is a hold
  static constexpr float HURT_DELAY = 2.0f;               // invulnerability after a counted hurt

  // Subscribers run in subscription order; the fish subscribes first, at its creation.
  // Raised with the runtime, each writes its trace line (the death's names its cause).
  static engine::TracedEvent<InteractiveObjectType> deathDelegate;
  static engine::TracedEvent<> winDelegate;
  static engine::TracedEvent<> hurtDelegate;

  // Editor fields.
  AudioEffectList* audioList = nullptr;
  bool processTouchesHere = false;  // master switch of input, set by the game flow
  Helmet* helmet = nullptr;
  engine::GameObject* parentBoneForHelmet = nullptr;
  InteractiveObject* currentInteractiveObject = nullptr;
  engine::Vec3 checkpoint{0, 0, 0};  // where Resume puts the fish

  // --- Between levels (game flow) -----------------------------------------------
  // true: alive, and the two tracks from the current object's first slots are
  // shown. false: not alive, the current object stops carrying the fish and
  // the flight is paused.
  void Activate(bool active);
  void Restart();  // to the parking place (0, 8, 0) used while a level reloads
  void Restart(const engine::Vec3& position);
  void Resume();  // Restart(checkpoint)
  // Alive again (unless switched off by Activate(false) and not yet back on),
  // and the fish model animates again.
  void WakeUp();
  void SetBossMode();    // three lives
  void SetSimpleMode();  // lives stay as they are
  int IncreaseLifes(int amount);
  void ActivateHelmet();

  // --- Landing and preview ---------------------------------------------------------
  // Called by the flight when it ends: the target becomes current and its kind decides what the landing means.
  void SuccessLanding();
  void UpdatePossibleTracks();
  void HideTracks();

  // --- Handlers of the static events -------------------------------------------------
  void PlayerDead(InteractiveObjectType sourceType);
  void PlayerHurt();
  void PlayerWon();

  // Every win is raised through here (the finish, a beaten boss): a dead
  // fish never wins, whatever it left in flight or flies on to.
  static void ReportWin(engine::Runtime& runtime);

  void PlaySlapSound();
  void PlayAquariumSound();

  bool IsFlying() const;
  // Read by the touch feedback: a press the fish took is down, and the
  // gesture of the last release and how many there were.
  bool IsPressed() const { return isDownPressed; }
  Phase LastRelease() const { return lastRelease; }
  int ReleaseCount() const { return releaseCount; }
  bool IsAlive() const { return isAlive; }
  // The fish took a death on this level (one the helmet did not keep out):
  // true until it is restarted for the next setup. Unlike IsAlive, neither a
  // win nor a zone's slide touches it.
  bool IsDead() const { return isDead; }
  void SetIsAlive(bool alive) { isAlive = alive; }
  bool IsBossMode() const { return isBossMode; }
  int Lifes() const { return lifes; }
  InteractiveObject* NextInteractiveObject() const { return nextInteractiveObject; }
  FlyComponent* FlyController() const { return flyController; }
  FishAnimator* GetFishAnimator() const { return fishAnimator; }

  void OnCreate() override;
  void Tick() override;
  void OnDestroy() override;
  static void Bind(engine::TypeBuilder<Player>& type);

 private:
  void ProcessActionBegan(engine::Vec2 touch);
  void ProcessActionMove(engine::Vec2 touchPoint);
  void ProcessActionEnded(engine::Vec2 touchPoint);
  void FollowLandingObject();
  void Dispatch(Phase phase);
  void DispatchToCannon(Phase phase);
  // Take-off along preview `track` towards successor `slot` of the current object.
  void LaunchTowards(int track, int slot);

  float hurtTime = 0;
  bool isAlive = false;
  bool isDead = false;
  engine::AudioSource* audioSource = nullptr;
  FishAnimator* fishAnimator = nullptr;
  float playedSoundTime = 0;
  InteractiveObject* nextInteractiveObject = nullptr;
  engine::Vec2 downPoint{0, 0};
  float downTime = 0;
  FlyComponent* flyController = nullptr;
  bool isDownPressed = false;
  Phase lastRelease = Phase::TAP;
  int releaseCount = 0;
  float safeTopZone = 0;
  bool isBossMode = false;
  int lifes = 0;

  engine::Subscription deathSubscription = 0;
  engine::Subscription hurtSubscription = 0;
  engine::Subscription winSubscription = 0;
  engine::Subscription destroyedWatch = 0;
};

}  // namespace game
