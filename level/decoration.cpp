#include "level/decoration.h"

#include <algorithm>

#include "engine/audio_source.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/render.h"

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
  index = random().Range(0, static_cast<int>(colorList.size()));
  mainLight->color = colorList[static_cast<std::size_t>(index)];
}

// Renderers past the end of the list all take its last material; a renderer
// with no material slot gets one.
void MaterialReplacer::OnCreate() {
  if (targetMaterials.empty()) return;
  for (std::size_t i = 0; i < sourceRenderers.size(); ++i) {
    engine::Renderer* r = sourceRenderers[i];
    if (!r) continue;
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
  gameObject().SetLocalRotation(engine::FromEuler(0, r, 0) * gameObject().LocalRotation());
}

void Rotator::Tick() { gameObject().SetLocalRotation(gameObject().LocalRotation() * engine::FromEuler(eulerStep)); }

void SoundOnAnimationEvent::OnAnimationEvent(const std::string& name) {
  if (sound && name == eventName) sound->Play();
}

void CopyTargetTransform::LateTick() {
  if (!target) return;
  gameObject().SetPosition(target->Position());
  gameObject().SetRotation(target->Rotation());
}

}  // namespace game
