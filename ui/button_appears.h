#pragma once
// One group of menu buttons: shown or hidden at once, and paged sideways by
// one screen width.
#include "engine/component.h"

namespace engine {
class RectTransform;
}

namespace game {

class ButtonAppears : public engine::Component {
 public:
  void Show();
  void Hide();
  void ScrollLeft();
  void ScrollRight();

  void OnFirstActivate() override;

  const engine::RectTransform* Rect() const { return rectTransform; }
  float ScreenWidth() const { return screenWidth; }

 private:
  // Moves the group by `screens` screen widths (negative: to the left).
  void Scroll(float screens);

  engine::RectTransform* rectTransform = nullptr;
  float screenWidth = 0;  // screen pixels, read at first activation
};

}  // namespace game
