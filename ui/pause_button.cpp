/*
 * Switches one image between two sprites: On() and Off() both go through Target(), which looks the
 * image up on first need and keeps the pointer.
 */
#include "ui/pause_button.h"

#include "engine/object.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace game {

void PauseButton::OnCreate() { buttonImage = gameObject().GetComponent<engine::Image>(); }

engine::Image* PauseButton::Target() {
  // A null pointer means no lookup has succeeded yet, so it is repeated here.
  if (!buttonImage) OnCreate();
  return buttonImage;
}

void PauseButton::On() { Target()->sprite = onSprite; }

void PauseButton::Off() { Target()->sprite = offSprite; }

void PauseButton::Bind(engine::TypeBuilder<PauseButton>& type) {
  type.Field("onSprite", &PauseButton::onSprite)
      .Field("offSprite", &PauseButton::offSprite);
}

}  // namespace game
