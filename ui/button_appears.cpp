#include "ui/button_appears.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace game {

void ButtonAppears::OnFirstActivate() {
  rectTransform = gameObject().GetComponent<engine::RectTransform>();
  screenWidth = input().ScreenWidth();
}

void ButtonAppears::Show() { gameObject().SetActive(true); }

void ButtonAppears::Hide() { gameObject().SetActive(false); }

void ButtonAppears::ScrollLeft() { Scroll(-1); }

void ButtonAppears::ScrollRight() { Scroll(1); }

void ButtonAppears::Scroll(float screens) {
  // Nothing to move before the group has been on screen once.
  if (!rectTransform) return;
  // Offsets are in the canvas's reference pixels: a screen width of pixels
  // is that many divided by the canvas scale.
  const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
  const float dx = screens * screenWidth / scale;
  rectTransform->offsetMin.x += dx;
  rectTransform->offsetMax.x += dx;
}

}  // namespace game
