#pragma once
// The win panel tells what the level paid as it comes in: the can (or life)
// slots fill one after another, each with a pop, and the worms earned count
// up from 0 to the amount paid. A slot the level did not fill shows as an
// empty place ("not yet"), a pale outline of the icon rather than a dark
// hole. Only the drawing changes: the panel's own texts and tints are what
// WinPanel set, from its first frame.
#include <array>
#include <string>

#include "engine/component.h"

namespace engine {
class Image;
class Text;
class UiLook;
}  // namespace engine

namespace game {

class WinPanel;

class WinTally : public engine::Component {
 public:
  static constexpr float FIRST_SLOT_AT = 0.3f;   // seconds after the panel is shown
  static constexpr float SLOT_INTERVAL = 0.28f;  // between two slots filling
  static constexpr float POP_DURATION = 0.3f;
  static constexpr float COUNT_DURATION = 0.7f;  // of the worms' count, after the last slot

  void OnCreate() override;
  void OnActivate() override;
  void LateTick() override;

 private:
  struct Slot {
    engine::Image* image = nullptr;
    engine::UiLook* look = nullptr;
  };
  void Start();
  void ShowSlot(Slot& slot, float sinceFill, bool filled);

  WinPanel* panel = nullptr;
  std::array<Slot, 3> cans{};
  std::array<Slot, 5> lifes{};
  engine::UiLook* countLook = nullptr;
  bool started = false;
  float shownAt = 0;
  int amount = 0;   // the worms paid, read from the panel's text
  int filled = 0;   // slots lit by WinPanel
  bool boss = false;
  std::string counted;  // the count drawn this frame, "+N*"
};

}  // namespace game
