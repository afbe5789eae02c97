/*
 * Writes the boss part of the state dump, and also holds the dump methods of the bosses, their
 * bullets and the tesla parts. DumpBossState writes what every boss has, then calls the virtual
 * DumpFightState so that the boss's own class adds its entry to the same object.
 */
#include "bosses/state_dump.h"

// The boss of the level being played, for --dump-state: its phase, what is
// left of its lifes, where its salvo counts stand and what it has in the air.
#include "bosses/boss.h"
#include "bosses/electric_eel_boss.h"
#include "bosses/grass_boss.h"
#include "bosses/hedgehog_fish_boss.h"
#include "bosses/grass_player_weapon.h"
#include "bosses/owl_boss.h"
#include "engine/object.h"

#include "world/state_dump.h"

namespace game {

namespace {

template <class Bullet>
int CountFiring(const std::vector<Bullet*>& bullets) {
  int n = 0;
  // IsFiring adds 1 or 0, so three bullets with two in flight give 2.
  for (const Bullet* b : bullets) n += b->IsFiring();
  return n;
}

}  // namespace

void DumpBossState(engine::Runtime& runtime, nlohmann::json& out) {
  const Boss* boss = runtime.scene().FindComponent<Boss>();
  // On a level with no boss the "boss" key is left out altogether, not written as empty.
  if (!boss) return;
  nlohmann::json b = {
      {"name", boss->gameObject().Name()},
      {"state", BossStateName(boss->GetState())},
      {"lifes", boss->lifes},
      {"lastAttackTime", boss->LastAttackTime()},
      {"amountIndex", boss->AmountIndex()},
      {"nextShotCount", boss->NextShotCount()},
  };
  boss->DumpFightState(b);
  out["boss"] = b;
}

void ElectricEelBoss::DumpFightState(nlohmann::json& out) const { out["boltsFiring"] = CountFiring(bolts); }

void HedgehogFishBoss::DumpFightState(nlohmann::json& out) const { out["spikesFiring"] = CountFiring(spikes); }

void OwlBoss::DumpFightState(nlohmann::json& out) const { out["feathersFiring"] = CountFiring(feathers); }

void GrassBoss::DumpFightState(nlohmann::json& out) const { out["currentWeapon"] = currentWeapon; }

void ABossBullet::DumpState(nlohmann::json& out) const {
  // The key comes from the virtual Kind, so a feather writes under "feather" and a spike under
  // "spike". A bullet with no shown part is dumped as not shown.
  out[Kind()] = {{"firing", isFiring},
                 {"prepared", isPrepared},
                 {"shown", ShownPart() && ShownPart()->ActiveInHierarchy()},
                 {"position", DumpVec(gameObject().Position())}};
}

void GrassTesla::DumpState(nlohmann::json& out) const { out["tesla"] = {{"on", isOn}}; }

void TeslaBolt::DumpState(nlohmann::json& out) const { out["teslaBolt"] = {{"showing", isShowing}}; }

}  // namespace game
