/*
 * Switches one child image between two sprite names; it keeps no on/off state, so the caller
 * decides which one shows.
 */
#include "ui/mute_button.h"

#include "engine/object.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace game {

void MuteButton::On() { buttonImage->sprite = onSprite; }

void MuteButton::Off() { buttonImage->sprite = offSprite; }

void MuteButton::Bind(engine::TypeBuilder<MuteButton>& type) {
  type.Child("buttonImage", &MuteButton::buttonImage, "Image")
      .Field("onSprite", &MuteButton::onSprite)
      .Field("offSprite", &MuteButton::offSprite);
}

}  // namespace game
