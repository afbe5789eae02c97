#include "ui/pause_button.h"

#include "engine/object.h"
#include "engine/ui.h"

namespace game {

void PauseButton::OnCreate() { buttonImage = gameObject().GetComponent<engine::Image>(); }

engine::Image* PauseButton::Target() {
  if (!buttonImage) OnCreate();
  return buttonImage;
}

void PauseButton::On() { Target()->sprite = onSprite; }

void PauseButton::Off() { Target()->sprite = offSprite; }

}  // namespace game
