#include "bosses/between_player_and_boss.h"
#include "bosses/boss.h"
#include "bosses/boss_data_check.h"
#include "bosses/electric_eel_boss.h"
#include "bosses/grass_boss.h"
#include "bosses/grass_player_weapon.h"
#include "bosses/hedgehog_fish_boss.h"
#include "bosses/owl_boss.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/build_context.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/registry.h"
#include "engine/render.h"

namespace game {

namespace {

// What every boss needs: its fields, and on its own object the tag "Boss",
// the volume the fish's projectiles touch and the effect of its death.
template <class T>
engine::TypeBuilder<T> AddBoss(engine::ComponentRegistry& registry, const char* name) {
  return registry.Add<T>(name)
      .Field("betweenPlayerAndBoss", &T::betweenPlayerAndBoss)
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

}  // namespace

void RegisterBossComponents(engine::ComponentRegistry& registry) {
  registry.Add<BetweenPlayerAndBoss>("BetweenPlayerAndBoss")
      .Field("boss", &BetweenPlayerAndBoss::boss)
      .Check([](const BetweenPlayerAndBoss& anchor, engine::BuildContext& ctx) { RequireSet(anchor.boss, "boss", ctx); });

  AddBoss<ElectricEelBoss>(registry, "ElectricEelBoss")
      .Field("tailTips", &ElectricEelBoss::tailTips)
      .Field("boltPrefab", &ElectricEelBoss::boltPrefab)
      .Field("neckTransform", &ElectricEelBoss::neckTransform)
      .Check([](const ElectricEelBoss& eel, engine::BuildContext& ctx) {
        RequireSlots(eel.tailTips, "tailTips", 2, ctx);
        RequireTargets(eel.targets, eel.tailTips.size(), "tailTips", ctx);
        RequireTemplateWith<Bolt>(eel.boltPrefab, "boltPrefab", ctx);
      });
  registry.Add<Bolt>("Bolt").Field("effect", &Bolt::effect).Child("container", &Bolt::container, "Container");

  AddBoss<HedgehogFishBoss>(registry, "HedgehogFishBoss")
      .Field("spikeTransforms", &HedgehogFishBoss::spikeTransforms)
      .Field("spikePrefab", &HedgehogFishBoss::spikePrefab)
      .Check([](const HedgehogFishBoss& boss, engine::BuildContext& ctx) {
        RequireSlots(boss.spikeTransforms, "spikeTransforms", 2, ctx);
        RequireTargets(boss.targets, boss.spikeTransforms.size(), "spikeTransforms", ctx);
        RequireTemplateWith<Spike>(boss.spikePrefab, "spikePrefab", ctx);
        // The spikes are made beside the boss, inside the level copy.
        RequireSetInLevel(boss.gameObject().Parent(), boss.gameObject(), "a parent object to put its spikes in", ctx);
      });
  registry.Add<Spike>("Spike")
      .Field("visiblePart", &Spike::visiblePart)
      .Field("effect", &Spike::effect)
      .Check([](const Spike& spike, engine::BuildContext& ctx) {
        RequireSet(spike.visiblePart, "visiblePart", ctx);
        RequireOwn<engine::Collider2D>(spike.gameObject(), "it hits the fish and obstacles", ctx);
      });

  AddBoss<OwlBoss>(registry, "OwlBoss")
      .Field("featherHolders", &OwlBoss::featherHolders)
      .Field("featherPrefab", &OwlBoss::featherPrefab)
      .Check([](const OwlBoss& owl, engine::BuildContext& ctx) {
        RequireSlots(owl.featherHolders, "featherHolders", 2, ctx);
        RequireTargets(owl.targets, owl.featherHolders.size(), "featherHolders", ctx);
        RequireTemplateWith<OwlFeather>(owl.featherPrefab, "featherPrefab", ctx);
      })
      .Child("container", &OwlBoss::container, "Container");
  registry.Add<OwlFeather>("OwlFeather")
      .Field("effect", &OwlFeather::effect)
      .Field("visiblePart", &OwlFeather::visiblePart)
      .Check([](const OwlFeather& feather, engine::BuildContext& ctx) {
        RequireSet(feather.visiblePart, "visiblePart", ctx);
        RequireOwn<engine::Collider2D>(feather.gameObject(), "it hits the fish and obstacles", ctx);
      });
  registry.Add<OwlAnimationEventReceiver>("OwlAnimationEventReceiver");

  AddBoss<GrassBoss>(registry, "GrassBoss")
      .Field("topWeaponAnimator", &GrassBoss::topWeaponAnimator)
      .Field("bottomWeapon", &GrassBoss::bottomWeapon)
      .Field("stem", &GrassBoss::stem)
      .Field("topPrepareSound", &GrassBoss::topPrepareSound)
      .Field("bottomSound", &GrassBoss::bottomSound)
      .Check([](const GrassBoss& boss, engine::BuildContext& ctx) {
        RequireSet(boss.topWeaponAnimator, "topWeaponAnimator", ctx);
        RequireSet(boss.stem, "stem", ctx);
        if (boss.bottomWeapon.size() != GrassBoss::BOTTOM_SPOTS) {
          ctx.Fail("'bottomWeapon' needs exactly 5 ground spots, found " + std::to_string(boss.bottomWeapon.size()));
        }
        for (std::size_t i = 0; i < boss.bottomWeapon.size(); ++i) {
          if (!boss.bottomWeapon[i]) ctx.Fail("'bottomWeapon[" + std::to_string(i) + "]' is empty");
        }
      })
      .Child("container", &GrassBoss::container, "Container");
  registry.Add<GrassStem>("GrassStem")
      .Field("seedBones", &GrassStem::seedBones)
      .Field("seedPrefab", &GrassStem::seedPrefab)
      .Check([](const GrassStem& stem, engine::BuildContext& ctx) {
        RequireSlots(stem.seedBones, "seedBones", 0, ctx);
        RequireTemplateWith<SeedKiller>(stem.seedPrefab, "seedPrefab", ctx);
      });
  registry.Add<SeedKiller>("SeedKiller").Check([](const SeedKiller& seed, engine::BuildContext& ctx) {
    RequireOwn<engine::Collider2D>(seed.gameObject(), "it hurts the fish while the top weapon attacks", ctx);
  });
  registry.Add<GrassWeaponBottom>("GrassWeaponBottom")
      .Child("stem", &GrassWeaponBottom::stem, GrassWeaponBottom::STEM)
      .Child("appearEffectPart", &GrassWeaponBottom::appearEffectPart, GrassWeaponBottom::APPEARENCE);
  registry.Add<GrassWeaponBottomAppearence>("GrassWeaponBottomAppearence")
      .Field("animator", &GrassWeaponBottomAppearence::animator)
      .Check([](const GrassWeaponBottomAppearence& part, engine::BuildContext& ctx) {
        RequireSet(part.animator, "animator", ctx);
      });
  registry.Add<GrassWeaponBottomStem>("GrassWeaponBottomStem")
      .Field("target", &GrassWeaponBottomStem::target)
      .Check([](const GrassWeaponBottomStem& stem, engine::BuildContext& ctx) {
        RequireSet(stem.target, "target", ctx);
        if (stem.target->Parent() != stem.gameObject().Parent()) {
          ctx.Fail("'target' must be a sibling of the stem, so that their local positions compare");
        }
        if (!(stem.target->LocalPosition().y > stem.gameObject().LocalPosition().y)) {
          ctx.Fail("'target' must lie above the stem's resting place");
        }
      });
  registry.Add<StemAnimationEventReceiver>("StemAnimationEventReceiver")
      .Field("attackSound", &StemAnimationEventReceiver::attackSound);

  registry.Add<GrassPlayerWeapon>("GrassPlayerWeapon")
      .Field("teslas", &GrassPlayerWeapon::teslas)
      .Field("bolt", &GrassPlayerWeapon::bolt)
      .Field("boss", &GrassPlayerWeapon::boss)
      .Check([](const GrassPlayerWeapon& weapon, engine::BuildContext& ctx) {
        if (weapon.teslas.size() != 2) ctx.Fail("'teslas' needs exactly 2 posts, found " + std::to_string(weapon.teslas.size()));
        RequireSet(weapon.teslas[0], "teslas[0]", ctx);
        RequireSet(weapon.teslas[1], "teslas[1]", ctx);
        RequireSet(weapon.bolt, "bolt", ctx);
        RequireSet(weapon.boss, "boss", ctx);
      });
  registry.Add<GrassTesla>("GrassTesla")
      .Field("animator", &GrassTesla::animator)
      .Field("switcherRenderer", &GrassTesla::switcherRenderer)
      .Check([](const GrassTesla& tesla, engine::BuildContext& ctx) {
        RequireSet(tesla.animator, "animator", ctx);
        RequireSet(tesla.switcherRenderer, "switcherRenderer", ctx);
        if (tesla.switcherRenderer->materials.size() < 2) {
          ctx.Fail("'switcherRenderer' needs a second material, the lamp that shows the post's state");
        }
      });
  registry.Add<TeslaBolt>("TeslaBolt");
  registry.Add<TeslaAnimationEventReceiver>("TeslaAnimationEventReceiver")
      .Check([](const TeslaAnimationEventReceiver& receiver, engine::BuildContext& ctx) {
        if (!TeslaAbove(receiver.gameObject())) ctx.Fail("needs a GrassTesla on the object two levels above it");
      });
}

}  // namespace game
