/*
 * Each physics step places the component's object halfway between fish and boss, or leaves it
 * alone while either reference is null; only the boss reference is demanded at load.
 */
#include "bosses/between_player_and_boss.h"

#include "bosses/boss_data_check.h"
#include "engine/object.h"
#include "engine/registry.h"

namespace game {

void BetweenPlayerAndBoss::PhysicsTick() {
  if (!player || !boss) return;
  gameObject().SetPosition((player->Position() + boss->Position()) * 0.5f);
}

void BetweenPlayerAndBoss::Bind(engine::TypeBuilder<BetweenPlayerAndBoss>& type) {
  type.Field("boss", &BetweenPlayerAndBoss::boss)
      .Check([](const BetweenPlayerAndBoss& anchor, engine::BuildContext& ctx) { RequireSet(anchor.boss, "boss", ctx); });
}

}  // namespace game
