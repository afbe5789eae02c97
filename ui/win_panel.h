#pragma once
// The level-won panel: what the level paid, as lit can icons (normal level)
// or life icons (boss level) and "+<worms>*". The whole panel is a button.
//
// Below the panel: "Worm Cans/Worm Can 1".."Worm Can 3",
// "Lifes Panel/Life 0".."Life 4" and "Worms Counter/Worms".
#include <array>

#include "engine/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class WinPanel : public engine::Component {
 public:
  static constexpr int WORM_CANS_AMOUNT = 3;
  static constexpr int LIFES_AMOUNT = 5;

  void Show(int pickedCans, int priceForCan);
  void ShowForBoss(int amount, int priceForLife);

  // The children above, found and checked by the loader (listed in Bind).
  std::array<engine::Image*, WORM_CANS_AMOUNT> wormCans{};
  std::array<engine::Image*, LIFES_AMOUNT> lifes{};
  engine::Text* wormsCountText = nullptr;
  engine::GameObject* wormsPanel = nullptr;
  engine::GameObject* lifesPanel = nullptr;
  static void Bind(engine::TypeBuilder<WinPanel>& type);
};

}  // namespace game
