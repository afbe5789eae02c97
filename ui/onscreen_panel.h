#pragma once
// The in-play overlay: three worm-can icons on a normal level, five life
// icons on a boss level, and the worm balance, which it also keeps: every
// change of the balance goes through UpdateWormsCount and is stored at once.
//
// Below the panel: "Worm Cans/Worm Can 1".."Worm Can 3",
// "Player Lifes/Life 0".."Life 4", "Score/Text" and
// "Interactive Buttons/Pause".
#include <array>
#include <cstdint>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class OnscreenPanel : public engine::Component {
 public:
  static constexpr int WORM_CANS_AMOUNT = 3;
  static constexpr int LIFES_AMOUNT = 5;

  // Cans picked in this level, at most WORM_CANS_AMOUNT.
  int pickedCans = 0;
  // The worm balance.
  int wormsCount = 0;

  void Show();
  void Hide();
  void ResetWorms();
  void ResetAndHide();
  void PickOneCan();
  // Saturates: the balance stays within 0 and the largest stored integer.
  void UpdateWormsCount(std::int64_t delta);
  void HurtPlayer();
  void SetBossMode();
  void SetSimpleMode();
  void UpdateLives();
  void UpdateLifesUI();

  void OnCreate() override;
  void OnFirstActivate() override;
  void OnDestroy() override;

  int CurrentLifes() const { return currentLifes; }

  // The children above, found and checked by the loader (listed in Bind).
  engine::GameObject* wormsPanel = nullptr;
  engine::GameObject* lifesPanel = nullptr;
  std::array<engine::Image*, WORM_CANS_AMOUNT> wormCans{};
  std::array<engine::Image*, LIFES_AMOUNT> lifes{};
  engine::Text* wormsCountText = nullptr;
  engine::Button* pauseButton = nullptr;
  static void Bind(engine::TypeBuilder<OnscreenPanel>& type);

 private:
  void ShowBalance();
  // The stored balance, clamped into what the game can produce.
  int StoredBalance();

  int currentLifes = 3;

  engine::Subscription hurtSubscription = 0;
};

}  // namespace game
