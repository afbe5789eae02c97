#include "ui/mute_button.h"

#include "engine/object.h"
#include "engine/ui.h"

namespace game {

void MuteButton::OnCreate() { buttonImage = gameObject().Find("Image")->GetComponent<engine::Image>(); }

engine::Image* MuteButton::Target() {
  if (!buttonImage) OnCreate();
  return buttonImage;
}

void MuteButton::On() { Target()->sprite = onSprite; }

void MuteButton::Off() { Target()->sprite = offSprite; }

}  // namespace game
