// The fish's touch handling: the first finger below the top strip of the
// screen becomes DOWN, HOLD and, on release, TAP, a swipe or HOLD_UP, which
// the kind of the current object turns into a launch, an aim or a plain
// reaction.
#include <cmath>
#include <string>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "engine/object.h"
#include "world/interactive_object.h"
#include "player/fish_animator.h"
#include "player/fly_component.h"
#include "world/kind_rules.h"
#include "player/player.h"

namespace game {

void Player::Tick() {
  if (!processTouchesHere || !isAlive || flyController->IsFlying()) return;
  const engine::TouchInput& touches = input();
  // With no finger down and nothing carrying the fish there is nothing to
  // do: the scene is not searched for a dialog every frame for nothing.
  const bool carried = currentInteractiveObject && currentInteractiveObject->isFollowLandingObject;
  if (touches.TouchCount() == 0 && !carried) return;
  // A modal dialog takes every touch while it is up.
  if (runtime().ui().ModalUp()) return;
  if (touches.TouchCount() > 0) {
    // Only the first finger counts; the top strip is left to the pause button.
    const engine::Touch& touch = touches.GetTouch(0);
    if (touch.position.y < safeTopZone) {
      switch (touch.phase) {
        case engine::TouchPhase::Began:
          ProcessActionBegan(touch.position);
          break;
        case engine::TouchPhase::Ended:
          ProcessActionEnded(touch.position);
          break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
          ProcessActionMove(touch.position);
          break;
        case engine::TouchPhase::Canceled:
          break;
      }
      log().Write(std::string("Phase: ") + engine::TouchPhaseName(touch.phase));
    }
  }
  FollowLandingObject();
}

// A turning cannon carries the fish, and its single track follows the barrel.
// A moving support carries it too: its tracks start again from where the
// fish is carried to.
void Player::FollowLandingObject() {
  InteractiveObject* current = currentInteractiveObject;
  if (!current || !current->isFollowLandingObject) return;
  const bool turning = current->IsSelfActionInProgress();
  if (turning) flyController->UpdatePossibleTracks(current->nextObjects, current->nextIndex, 1);
  const engine::Vec3 landing = current->LandingPosition();
  gameObject().SetPosition(landing);
  gameObject().SetRotation(current->LandingRotation());
  if (!turning && glm::length(landing - flyController->TracksStart()) > 1e-4f) flyController->FollowStart();
}

void Player::ProcessActionBegan(engine::Vec2 touch) {
  isDownPressed = true;
  if (currentInteractiveObject) currentInteractiveObject->Act(Phase::DOWN);
  downPoint = touch;
  downTime = Now();
}

// Measured from the last press that began, even when this finger went down
// in the top strip or during a flight.
void Player::ProcessActionMove(engine::Vec2 touchPoint) {
  const float held = Now() - downTime;
  if (held > HOLD_DELAY + Const::TIME_FOR_CHARGE) {
    ProcessActionEnded(touchPoint);
    return;
  }
  if (held > HOLD_DELAY && currentInteractiveObject) currentInteractiveObject->Act(Phase::HOLD);
}

void Player::ProcessActionEnded(engine::Vec2 touchPoint) {
  if (!isDownPressed) {
    isDownPressed = false;
    return;
  }
  const float held = Now() - downTime;
  const float dx = touchPoint.x - downPoint.x;
  Phase phase = Phase::TAP;
  if (held >= HOLD_DELAY) {
    phase = Phase::HOLD_UP;
  } else if (std::fabs(dx) > SWIPE_THRESHOLD) {
    phase = downPoint.x > touchPoint.x ? Phase::SWIPE_LEFT : Phase::SWIPE_RIGHT;
  }
  lastRelease = phase;
  ++releaseCount;
  Dispatch(phase);
  isDownPressed = false;
}

// The kind's launch rule decides whether the release sends the fish off;
// the node's reaction hears the phase either way.
void Player::Dispatch(Phase phase) {
  InteractiveObject* current = currentInteractiveObject;
  if (!current) return;
  const LaunchRule launch = KindRuleOf(current->interactiveType).launch;
  if (launch == LaunchRule::CANNON_AIM) {
    DispatchToCannon(phase);
    return;
  }
  if (launch == LaunchRule::SWIPE_SIDES && (phase == Phase::SWIPE_LEFT || phase == Phase::SWIPE_RIGHT)) {
    const int side = phase == Phase::SWIPE_LEFT ? 0 : 1;
    LaunchTowards(side, side);
  }
  current->Act(phase);
}

// The cannon's successors are ordered left, up, right; it fires only on HOLD_UP.
void Player::DispatchToCannon(Phase phase) {
  InteractiveObject* cannon = currentInteractiveObject;
  if (phase == Phase::HOLD_UP) {
    LaunchTowards(0, cannon->nextIndex);
    cannon->Act(phase);
    return;
  }
  if (phase == Phase::TAP) {
    cannon->nextIndex += 1;
    if (cannon->nextIndex >= static_cast<int>(cannon->nextObjects.size())) cannon->nextIndex = 0;
  } else if (phase == Phase::SWIPE_LEFT) {
    cannon->nextIndex = 0;
  } else if (phase == Phase::SWIPE_RIGHT) {
    cannon->nextIndex = 2;
  }
  flyController->UpdatePossibleTracks(cannon->nextObjects, cannon->nextIndex, 1);
  cannon->Act(phase);
}

void Player::LaunchTowards(int track, int slot) {
  InteractiveObject* current = currentInteractiveObject;
  const bool slotExists = slot >= 0 && slot < static_cast<int>(current->nextObjects.size());
  if (!slotExists || !flyController->HasTrack(track)) return;
  if (fishAnimator) fishAnimator->Fly();
  flyController->Fly(track);
  nextInteractiveObject = current->nextObjects[static_cast<std::size_t>(slot)];
  current->isCurrent = false;
}

}  // namespace game
