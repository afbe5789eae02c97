#pragma once
// What every boss needs: its fields, and on its own object the tag "Boss",
// the volume the fish's projectiles touch and the effect of its death.
// Each boss's Bind starts with these.
#include <string>

#include "bosses/between_player_and_boss.h"
#include "bosses/boss.h"
#include "bosses/boss_data_check.h"
#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/registry.h"

namespace game {

template <class T>
engine::TypeBuilder<T> AddBossFields(engine::TypeBuilder<T> type) {
  return type.Field("betweenPlayerAndBoss", &T::betweenPlayerAndBoss)
      .Field("bossAnimator", &T::bossAnimator)
      .Field("lifes", &T::lifes)
      .Field("attackTime", &T::attackTime)
      .Field("prepareAttackTime", &T::prepareAttackTime)
      .Field("pauseTime", &T::pauseTime)
      .Field("targets", &T::targets)
      .Field("deathSound", &T::deathSound)
      .Check([](const T& boss, engine::BuildContext& ctx) {
        RequireSet(boss.betweenPlayerAndBoss, "betweenPlayerAndBoss", ctx);
        RequireSet(boss.bossAnimator, "bossAnimator", ctx);
        if (boss.attackTime < 0 || boss.prepareAttackTime < 0 || boss.pauseTime < 0) {
          ctx.Fail("'attackTime', 'prepareAttackTime' and 'pauseTime' must not be negative");
        }
        const engine::GameObject& self = boss.gameObject();
        if (self.Tag() != Boss::BOSS_TAG) {
          ctx.Fail("a boss's object must carry the tag \"Boss\", found \"" + self.Tag() + "\"");
        }
        RequireOwn<engine::Collider2D>(self, "the fish's projectiles hit it", ctx);
        RequireOwn<engine::ParticleEffect>(self, "played at its death", ctx);
      });
}

}  // namespace game
