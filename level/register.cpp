#include <string>
#include <type_traits>

#include "engine/build_context.h"
#include "engine/collider.h"
#include "player/camera_shake.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/registry.h"
#include "level/cannon_controller.h"
#include "level/chargable.h"
#include "world/death_source.h"
#include "level/decoration.h"
#include "world/explosive_object.h"
#include "level/explosives.h"
#include "level/jumper_gadgets.h"
#include "level/rotatable_zone.h"
#include "level/killer.h"
#include "level/finish_effect.h"
#include "world/interactive_object.h"
#include "level/jumper_controller.h"
#include "world/level_data_check.h"
#include "world/node_fields.h"

namespace game {

namespace {

// A reference the object cannot work without. In a dry run (a template
// checked on its own) references are not resolved yet and are not judged.
void NeedReference(const void* value, const char* field, engine::BuildContext& ctx) {
  if (!ctx.DryRun() && !value) ctx.Fail(std::string("'") + field + "' must name an object");
}

// A component the object looks up on itself (or on a named child) when it starts.
template <class C>
void NeedOwn(const engine::GameObject& object, const char* what, engine::BuildContext& ctx) {
  if (!object.GetComponent<C>()) ctx.Fail(std::string("needs ") + what + " on its own object");
}

template <class T>
engine::TypeBuilder<T> AddJumperFields(engine::TypeBuilder<T> type) {
  return type.Field("animator", &T::animator);
}

}  // namespace

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
  AddNodeFields(registry.Add<RotatableZone>("RotatableZone"))
      .Field("jumperIn", &RotatableZone::jumperIn)
      .Field("jumperOut", &RotatableZone::jumperOut)
      .Field("orientation", &RotatableZone::orientation)
      .Field("switcher", &RotatableZone::switcher)
      .Field("localLeftPosition", &RotatableZone::localLeftPosition)
      .Field("localRightPosition", &RotatableZone::localRightPosition)
      .Check([](const RotatableZone& zone, engine::BuildContext& ctx) {
        if (const std::string rail = CheckRotatableZoneRail(zone); !rail.empty()) ctx.Fail(rail);
        if (ctx.DryRun()) return;
        std::string problem = CheckSuccessors(zone);
        if (problem.empty()) problem = CheckRotatableZone(zone);
        if (!problem.empty()) ctx.Fail(problem);
        NeedReference(zone.switcher, "switcher", ctx);
      });
  AddJumperFields(registry.Add<JumperController>("JumperController"));
  AddJumperFields(registry.Add<JumperBombController>("JumperBombController"))
      .Field("explosionEffect", &JumperBombController::explosionEffect)
      .Field("explosionSound", &JumperBombController::explosionSound)
      .Field("bombObject", &JumperBombController::bombObject)
      .Field("explosionResultMaterials", &JumperBombController::explosionResultMaterials)
      .Check([](const JumperBombController& bomb, engine::BuildContext& ctx) {
        NeedOwn<InteractiveObject>(bomb.gameObject(), "its InteractiveObject", ctx);
        NeedOwn<Chargable>(bomb.gameObject(), "a Chargable (the countdown lamps)", ctx);
        NeedReference(bomb.bombObject, "bombObject", ctx);
        NeedReference(bomb.explosionEffect, "explosionEffect", ctx);
        NeedReference(bomb.explosionSound, "explosionSound", ctx);
      });
  AddJumperFields(registry.Add<JumperBazukaController>("JumperBazukaController"))
      .Field("bazukaAnimator", &JumperBazukaController::bazukaAnimator)
      .Field("barrelRotatable", &JumperBazukaController::barrelRotatable)
      .Field("shootSound", &JumperBazukaController::shootSound)
      .Field("shootEffect", &JumperBazukaController::shootEffect)
      .Field("target", &JumperBazukaController::target)
      .Field("targetExplosive", &JumperBazukaController::targetExplosive)
      .Check([](const JumperBazukaController& bazuka, engine::BuildContext& ctx) {
        NeedOwn<Chargable>(bazuka.gameObject(), "a Chargable (the charge lamps)", ctx);
        NeedOwn<CameraShakeTransmitter>(bazuka.gameObject(), "a CameraShakeTransmitter", ctx);
        NeedReference(bazuka.barrelRotatable, "barrelRotatable", ctx);
        NeedReference(bazuka.bazukaAnimator, "bazukaAnimator", ctx);
        NeedReference(bazuka.shootSound, "shootSound", ctx);
        NeedReference(bazuka.shootEffect, "shootEffect", ctx);
        NeedReference(bazuka.target, "target", ctx);
      });
  AddJumperFields(registry.Add<JumperExplodeButtonController>("JumperExplodeButtonController"))
      .Field("button", &JumperExplodeButtonController::button)
      .Field("explosive", &JumperExplodeButtonController::explosive)
      .Check([](const JumperExplodeButtonController& jumper, engine::BuildContext& ctx) {
        NeedReference(jumper.button, "button", ctx);
        NeedReference(jumper.explosive, "explosive", ctx);
      });
  AddJumperFields(registry.Add<JumperSwitcherController>("JumperSwitcherController"))
      .Check([](const JumperSwitcherController& jumper, engine::BuildContext& ctx) {
        if (ctx.DryRun()) return;
        const engine::GameObject* parent = jumper.gameObject().Parent();
        if (!parent || !parent->GetComponent<RotatableZone>()) ctx.Fail("a switcher jumper must be a child of a RotatableZone");
        // Its swipe and tap are shown by the animator alone.
        NeedReference(jumper.animator, "animator", ctx);
      });
  registry.Add<CannonController>("CannonController")
      .Field("cannonRotatable", &CannonController::cannonRotatable)
      .Field("shootEffect", &CannonController::shootEffect)
      .Field("shootSound", &CannonController::shootSound);
  registry.Add<Chargable>("Chargable")
      .Field("timeForCharge", &Chargable::timeForCharge)
      .Field("chargingRenderers", &Chargable::chargingRenderers);
  registry.Add<FinishEffect>("FinishEffect");
  registry.Add<Killer>("Killer");
  registry.Add<Bomb>("Bomb")
      .Child("effect", &Bomb::effect, "effect")
      .Child("avatar", &Bomb::avatar, "avatar")
      .Check([](const Bomb& bomb, engine::BuildContext& ctx) {
        NeedOwn<engine::AudioSource>(bomb.gameObject(), "an AudioSource (the explosion)", ctx);
        NeedOwn<engine::Collider>(bomb.gameObject(), "a trigger volume", ctx);
        NeedOwn<CameraShakeTransmitter>(bomb.gameObject(), "a CameraShakeTransmitter", ctx);
      });
  registry.Add<HouseWithCat>("HouseWithCat")
      .Field("breakAnimator", &HouseWithCat::breakAnimator)
      .Field("catAnimator", &HouseWithCat::catAnimator)
      .Check([](const HouseWithCat& house, engine::BuildContext& ctx) {
        NeedOwn<engine::Collider>(house.gameObject(), "a trigger volume (the cat)", ctx);
        NeedReference(house.breakAnimator, "breakAnimator", ctx);
        NeedReference(house.catAnimator, "catAnimator", ctx);
      });
  registry.Add<ExplodeButton>("ExplodeButton");
  registry.Add<LightSwitcher>("LightSwitcher")
      .Field("colorList", &LightSwitcher::colorList)
      .Check([](const LightSwitcher& light, engine::BuildContext& ctx) {
        if (light.colorList.empty()) ctx.Fail("colorList needs at least one colour");
        NeedOwn<engine::Light>(light.gameObject(), "a Light", ctx);
      });
  registry.Add<MaterialReplacer>("MaterialReplacer")
      .Field("sourceRenderers", &MaterialReplacer::sourceRenderers)
      .Field("targetMaterials", &MaterialReplacer::targetMaterials)
      .Check([](const MaterialReplacer& replacer, engine::BuildContext& ctx) {
        if (replacer.targetMaterials.empty()) ctx.Fail("targetMaterials needs at least one material");
      });
  registry.Add<RandomInitialRotation>("RandomInitialRotation")
      .Field("minAngle", &RandomInitialRotation::minAngle)
      .Field("maxAngle", &RandomInitialRotation::maxAngle)
      .Check([](const RandomInitialRotation& turn, engine::BuildContext& ctx) {
        if (!(turn.minAngle <= turn.maxAngle)) ctx.Fail("minAngle must not be above maxAngle");
      });
  registry.Add<SoundOnAnimationEvent>("SoundOnAnimationEvent")
      .Field("eventName", &SoundOnAnimationEvent::eventName)
      .Field("sound", &SoundOnAnimationEvent::sound)
      .Check([](const SoundOnAnimationEvent& s, engine::BuildContext& ctx) {
        if (s.eventName.empty()) ctx.Fail("eventName must name an animation event");
        NeedReference(s.sound, "sound", ctx);
      });
  registry.Add<Rotator>("Rotator").Field("eulerStep", &Rotator::eulerStep);
  registry.Add<CopyTargetTransform>("CopyTargetTransform")
      .Field("target", &CopyTargetTransform::target)
      .Check([](const CopyTargetTransform& copy, engine::BuildContext& ctx) { NeedReference(copy.target, "target", ctx); });
  registry.Add<Switcher>("Switcher")
      .Field("leftButtonRenderer", &Switcher::leftButtonRenderer)
      .Field("rightButtonRenderer", &Switcher::rightButtonRenderer)
      .Field("redButtonMat", &Switcher::redButtonMat)
      .Field("greenButtonMat", &Switcher::greenButtonMat)
      .Check([](const Switcher& switcher, engine::BuildContext& ctx) {
        NeedReference(switcher.leftButtonRenderer, "leftButtonRenderer", ctx);
        NeedReference(switcher.rightButtonRenderer, "rightButtonRenderer", ctx);
      });
}

}  // namespace game
