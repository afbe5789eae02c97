#include "ui/ui_effects.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace game {

void TextVibe::OnFirstActivate() {
  rectTransform = gameObject().GetComponent<engine::RectTransform>();
  startScale = gameObject().LocalScale();
}

float TextVibe::FactorAt(float t) const { return (std::sin(t * frequency) + part) / part * amplitude; }

void TextVibe::LateTick() {
  // Unscaled time: the pulse goes on while the game is paused.
  const float factor = FactorAt(time().UnscaledNow());
  gameObject().SetLocalScale(startScale * factor);
}

void HideOnTouch::Tick() {
  if (input().TouchCount() > 0) gameObject().SetActive(false);
}

}  // namespace game
