#pragma once
// A button with an on and an off sprite on its own image.
#include <string>

#include "engine/component.h"

namespace engine {
class Image;
}

namespace game {

class PauseButton : public engine::Component {
 public:
  // Editor fields: sprite names.
  std::string onSprite;
  std::string offSprite;

  void On();
  void Off();

  void OnCreate() override;
  static void Bind(engine::TypeBuilder<PauseButton>& type);

 private:
  // The image, also when the button is switched before its creation.
  engine::Image* Target();

  engine::Image* buttonImage = nullptr;
};

}  // namespace game
