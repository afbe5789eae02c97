/*
 * Moves the fish along with a support it stands on, and puts other objects back where they began.
 * Trigger contacts switch the carrying on and off, and Tick does the moving.
 */
#include "player/moving_support.h"

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "world/const.h"
#include "player/player.h"

namespace game {

void Animated::OnTriggerEnter(const engine::Contact& contact) {
  // A repeated enter while on board is ignored, since resetting lastPosition would lose movement
  // not yet passed on.
  if (contact.is2D || isOnBoard || contact.OtherTag() != Const::PLAYER_TAG) return;
  isOnBoard = true;
  lastPosition = gameObject().Position();
  if (!player) player = contact.other->GetComponent<Player>();
}

void Animated::OnTriggerExit(const engine::Contact& contact) {
  if (contact.is2D || contact.OtherTag() != Const::PLAYER_TAG) return;
  isOnBoard = false;
}

// The support's rotation is not passed on: the fish stays upright.
void Animated::Tick() {
  if (!isOnBoard || !player) return;
  const engine::Vec3 now = gameObject().Position();
  engine::GameObject& fish = player->gameObject();
  // Adding only the support's step keeps the fish's own offset: from x = 2 to 2.5, it shifts by
  // 0.5.
  fish.SetPosition(fish.Position() + (now - lastPosition));
  lastPosition = now;
}

void Dynamic::OnFirstActivate() {
  position = gameObject().Position();
  rotation = gameObject().Rotation();
  rb = gameObject().GetComponent<engine::Rigidbody3D>();
  isPhysicsBased = rb != nullptr;
  isSet = true;
}

void Dynamic::Restart() {
  if (!isSet) {
    log().Error("Dynamic object is not set yet.");
    return;
  }
  gameObject().SetPosition(position);
  gameObject().SetRotation(rotation);
  // Otherwise the body would leave its restored place at its old speed.
  if (isPhysicsBased) rb->velocity = engine::Vec3(0, 0, 0);
}

}  // namespace game
