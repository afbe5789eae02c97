#include "presentation/panel_entrance.h"

#include "engine/clock.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "presentation/ease.h"
#include "presentation/ui_look_of.h"

namespace game {

void PanelEntrance::OnCreate() {
  look = &UiLookOf(gameObject());
  // The backdrop stays the size of the screen; what is on it grows.
  look->scaleChildrenOnly = true;
}

void PanelEntrance::OnActivate() {
  shownAt = time().UnscaledNow();
  look->alpha = 0;
  look->scale = START_SCALE;
  // A panel hidden before it was ever on the screen (the game tidying up
  // as a level starts) leaves nothing to fade.
  look->fadeOut = 0;
}

void PanelEntrance::LateTick() {
  const float t = (time().UnscaledNow() - shownAt) / DURATION;
  look->alpha = ease::Out(t);
  look->scale = START_SCALE + (1 - START_SCALE) * ease::OutBack(t);
  look->fadeOut = EXIT_DURATION;
}

}  // namespace game
