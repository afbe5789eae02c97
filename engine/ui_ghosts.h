#pragma once
// Panels that go away softly: when a UI object whose UiLook has `fadeOut`
// set is hidden, what it drew last is kept as a ghost, a plain copy of its
// draw items, which fades and shrinks away over `fadeOut` seconds of
// unscaled time. The game is done with the panel the moment it hides it: a
// ghost is only drawn (on top of the UI), takes no presses, and outlives a
// scene change, so a panel closed just before a level loads still goes
// softly. A panel destroyed with its scene leaves none.
#include <string>
#include <vector>

#include "engine/draw_list.h"

namespace engine {

class GameObject;

class UiGhosts {
 public:
  // Keeps the drawing of `object` (as it would be drawn if it were still
  // shown) from `now` for `seconds`.
  void Keep(const GameObject& object, float now, float seconds);
  // Appends the ghosts still fading at `now` to the list's UI items; those
  // gone are dropped (their storage kept for the next one).
  void AppendTo(DrawList& out, float now);
  bool Empty() const { return live_ == 0; }

  // How far a ghost has shrunk when it is gone.
  static constexpr float kEndScale = 0.9f;

 private:
  struct Item {
    UiItem item;
    std::string sprite, text, font;
    bool scaled;  // false: the object's own box (a backdrop keeps its size)
  };
  struct Ghost {
    std::vector<Item> items;
    Vec2 centre{0, 0};
    float from = 0, seconds = 0;
  };
  std::vector<Ghost> ghosts_;
  std::size_t live_ = 0;  // ghosts_[0, live_) are fading
  DrawList scratch_;
};

}  // namespace engine
