/*
 * Flies the arrow along a line fixed at the moment of the shot. Tick moves it while isShooting
 * holds, and touching the boss ends the flight, hides the avatar and switches the volume off.
 * Recharge undoes all of this, so it must run before the arrow can be seen or hit again.
 */
#include "bosses/harpoon_arrow.h"

#include "world/state_dump.h"
#include <glm/geometric.hpp>

#include "bosses/boss.h"
#include "bosses/boss_data_check.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/runtime.h"

namespace game {

void HarpoonArrow::OnCreate() { volume = gameObject().GetComponent<engine::Collider2D>(); }

void HarpoonArrow::OnFirstActivate() { localPosition = gameObject().LocalPosition(); }

// Later moves of the target are not followed. A target 3 units right and 4 up gives the direction
// (0.6, 0.8, 0), or 6 and 8 units a second at velocity 10.
void HarpoonArrow::Shoot(const engine::Vec3& target) {
  isShooting = true;
  const engine::Vec3 line = target - gameObject().Position();
  const float length = glm::length(line);
  // Already at the target: nowhere to fly.
  direction = length > 1e-4f ? line / length : engine::Vec3(0, 0, 0);
}

void HarpoonArrow::Tick() {
  if (isShooting) gameObject().SetPosition(gameObject().Position() + direction * (DeltaTime() * velocity));
}

void HarpoonArrow::OnTriggerEnter(const engine::Contact& contact) {
  if (contact.OtherTag() != Boss::BOSS_TAG) return;
  isShooting = false;
  avatar->SetActive(false);
  // One shot, one hit: the arrow touches nothing more until it is back.
  if (volume) volume->SetEnabled(false);
}

void HarpoonArrow::Recharge() {
  isShooting = false;
  gameObject().SetLocalPosition(localPosition);
  avatar->SetActive(true);
  if (volume) {
    // The order matters: the arrow is moved first, then its motion is forgotten, and only then can
    // it touch again, so the jump home does not count as a flight through the boss.
    runtime().physics().ForgetMotion(volume);
    volume->SetEnabled(true);
  }
}

void HarpoonArrow::DumpState(nlohmann::json& out) const {
  out["harpoonArrow"] = {{"shooting", isShooting}, {"position", DumpVec(gameObject().Position())}};
}

void HarpoonArrow::Bind(engine::TypeBuilder<HarpoonArrow>& type) {
  type.Field("velocity", &HarpoonArrow::velocity)
      .Child("avatar", &HarpoonArrow::avatar, HarpoonArrow::AVATAR)
      .Check([](const HarpoonArrow& arrow, engine::BuildContext& ctx) {
        RequireOwn<engine::Collider2D>(arrow.gameObject(), "the boss counts the hits it takes", ctx);
        if (arrow.gameObject().Tag() != Boss::BULLET_TAG) ctx.Fail("the arrow's object must carry the tag \"Bullet\"");
      });
}

}  // namespace game
