#include "ui/mute_button.h"

#include "engine/object.h"
#include "engine/ui.h"

namespace game {

void MuteButton::On() { buttonImage->sprite = onSprite; }

void MuteButton::Off() { buttonImage->sprite = offSprite; }

}  // namespace game
