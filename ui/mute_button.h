#pragma once
// The sound switch of the pause menu: its child "Image" shows the sound-on
// or the sound-off sprite.
#include <string>

#include "engine/component.h"

namespace engine {
class Image;
}

namespace game {

class MuteButton : public engine::Component {
 public:
  // Editor fields: sprite names.
  std::string onSprite;
  std::string offSprite;

  void On();
  void Off();

  const engine::Image* ButtonImage() const { return buttonImage; }

  // The child "Image", found and checked by the loader (listed in Bind).
  engine::Image* buttonImage = nullptr;
  static void Bind(engine::TypeBuilder<MuteButton>& type);
};

}  // namespace game
