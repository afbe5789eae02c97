/*
 * Scales an element along a sine wave, and switches an element off once a touch is down.
 */
#include "ui/ui_effects.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace game {

void TextVibe::OnFirstActivate() {
  rectTransform = gameObject().GetComponent<engine::RectTransform>();
  // Kept from the first activation, so each pulse multiplies the original scale and factors never
  // build up from frame to frame.
  startScale = gameObject().LocalScale();
}

// With part = 4 and amplitude = 1, a sine of -1 gives 0.75, 0 gives 1 and 1 gives 1.25.
float TextVibe::FactorAt(float t) const { return (std::sin(t * frequency) + part) / part * amplitude; }

void TextVibe::LateTick() {
  // Unscaled time: the pulse goes on while the game is paused.
  const float factor = FactorAt(time().UnscaledNow());
  gameObject().SetLocalScale(startScale * factor);
}

void HideOnTouch::Tick() {
  if (input().TouchCount() > 0) gameObject().SetActive(false);
}

void TextVibe::Bind(engine::TypeBuilder<TextVibe>& type) {
  type.Field("frequency", &TextVibe::frequency)
      .Field("amplitude", &TextVibe::amplitude)
      .Field("part", &TextVibe::part)
      .Check([](const TextVibe& vibe, engine::BuildContext& ctx) {
        // The pulse divides by it.
        if (vibe.part == 0) ctx.Fail("'part' must not be 0");
        // Only this check waits for a real build; a zero 'part' is refused in a dry run too.
        if (!ctx.DryRun() && !vibe.gameObject().GetComponent<engine::RectTransform>()) {
          ctx.Fail("a TextVibe belongs on an object with a Rect");
        }
      });
}

}  // namespace game
