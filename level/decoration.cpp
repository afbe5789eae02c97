/*
 * Small components that each change a light, a material, a rotation or a pose, or play a sound,
 * from an engine callback of their own. They share no state with one another. What they work on
 * comes from bound fields or from their own object, and the checks in Bind report missing lists,
 * references and components at load.
 */
#include "level/decoration.h"

#include <algorithm>

#include "engine/audio_source.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "level/bind_helpers.h"

namespace game {

void LightSwitcher::OnFirstActivate() {
  mainLight = gameObject().GetComponent<engine::Light>();
  index = 0;
}

void LightSwitcher::Tick() {
  if (input().KeyPressed(KEY)) ChangeColor();
}

void LightSwitcher::ChangeColor() {
  if (colorList.empty() || !mainLight) return;
  // Relies on the integer Range leaving out its upper bound; the draw may repeat the current
  // colour.
  index = random().Range(0, static_cast<int>(colorList.size()));
  mainLight->color = colorList[static_cast<std::size_t>(index)];
}

// Renderers past the end of the list all take its last material; a renderer
// with no material slot gets one.
void MaterialReplacer::OnCreate() {
  // Also keeps size() - 1 below from wrapping around on an empty list.
  if (targetMaterials.empty()) return;
  for (std::size_t i = 0; i < sourceRenderers.size(); ++i) {
    engine::Renderer* r = sourceRenderers[i];
    if (!r) continue;
    // With two materials and four renderers the picks are 0, 1, 1, 1.
    const engine::Material& m = targetMaterials[std::min(i, targetMaterials.size() - 1)];
    if (r->materials.empty()) {
      r->materials.push_back(m);
    } else {
      r->materials.front() = m;
    }
  }
}

void RandomInitialRotation::OnCreate() {
  const float r = random().Range(minAngle, maxAngle);
  // The new turn stands on the left, so it acts in the parent's axes on top of the rotation the
  // object was placed with.
  gameObject().SetLocalRotation(engine::FromEuler(0, r, 0) * gameObject().LocalRotation());
}

// Here the step stands on the right, so it turns about the object's own axes.
void Rotator::Tick() { gameObject().SetLocalRotation(gameObject().LocalRotation() * engine::FromEuler(eulerStep)); }

void SoundOnAnimationEvent::OnAnimationEvent(const std::string& name) {
  // The name must match exactly, case included; other events are ignored.
  if (sound && name == eventName) sound->Play();
}

// Takes position and rotation but not scale, so the follower keeps its own size.
void CopyTargetTransform::LateTick() {
  if (!target) return;
  gameObject().SetPosition(target->Position());
  gameObject().SetRotation(target->Rotation());
}

void LightSwitcher::Bind(engine::TypeBuilder<LightSwitcher>& type) {
  type.Field("colorList", &LightSwitcher::colorList)
      .Check([](const LightSwitcher& light, engine::BuildContext& ctx) {
        if (light.colorList.empty()) ctx.Fail("colorList needs at least one colour");
        NeedOwn<engine::Light>(light.gameObject(), "a Light", ctx);
      });
}

void MaterialReplacer::Bind(engine::TypeBuilder<MaterialReplacer>& type) {
  type.Field("sourceRenderers", &MaterialReplacer::sourceRenderers)
      .Field("targetMaterials", &MaterialReplacer::targetMaterials)
      .Check([](const MaterialReplacer& replacer, engine::BuildContext& ctx) {
        if (replacer.targetMaterials.empty()) ctx.Fail("targetMaterials needs at least one material");
      });
}

void RandomInitialRotation::Bind(engine::TypeBuilder<RandomInitialRotation>& type) {
  type.Field("minAngle", &RandomInitialRotation::minAngle)
      .Field("maxAngle", &RandomInitialRotation::maxAngle)
      .Check([](const RandomInitialRotation& turn, engine::BuildContext& ctx) {
        // The negated comparison also rejects a NaN bound, which a plain "greater than" would let
        // through. Equal bounds pass.
        if (!(turn.minAngle <= turn.maxAngle)) ctx.Fail("minAngle must not be above maxAngle");
      });
}

void SoundOnAnimationEvent::Bind(engine::TypeBuilder<SoundOnAnimationEvent>& type) {
  type.Field("eventName", &SoundOnAnimationEvent::eventName)
      .Field("sound", &SoundOnAnimationEvent::sound)
      .Check([](const SoundOnAnimationEvent& s, engine::BuildContext& ctx) {
        if (s.eventName.empty()) ctx.Fail("eventName must name an animation event");
        NeedReference(s.sound, "sound", ctx);
      });
}

void Rotator::Bind(engine::TypeBuilder<Rotator>& type) {
  type.Field("eulerStep", &Rotator::eulerStep);
}

void CopyTargetTransform::Bind(engine::TypeBuilder<CopyTargetTransform>& type) {
  type.Field("target", &CopyTargetTransform::target)
      .Check([](const CopyTargetTransform& copy, engine::BuildContext& ctx) { NeedReference(copy.target, "target", ctx); });
}

}  // namespace game
