#include "tutorials/tutorial_script.h"

namespace game {
namespace {

using M = TutorialMessage;

constexpr TutorialStep kSimpleJumper[] = {
    {0, 0, "Swipe Left", M::SWIPE_LEFT},
    {1, 0, "Swipe Right", M::SWIPE_RIGHT},
    {1, 0.5f, nullptr, {}},
};

constexpr TutorialStep kBombJumper[] = {
    {0, 0, "Charge", M::PLATFORM_WITH_COUNTDOWN},
    {1, 0, nullptr, {}},
    {2, 0.5f, "Reset", {}},
};

constexpr TutorialStep kCannon[] = {
    {0, 0, "Up", M::TAP_TO_AIM},
    {1, 0, "Right", {}},
    {2, 0, "Left", {}},
    {3, 0, "Charge", M::HOLD_TO_FIRE},
    {3.5f, 0, "Shoot", {}},
    {4, 0.5f, nullptr, {}},
};

constexpr TutorialStep kExplodeButtonJumper[] = {
    {0, 0, "Down", M::JUMP_TO_EXPLODE},
    {1, 0, "Explode", {}},
    {2, 0, "Up", {}},
    {3, 0, "Left", {}},
    {4, 0.5f, nullptr, {}},
};

constexpr TutorialStep kBazookaJumper[] = {
    {0, 0, "Charge", M::HOLD_TO_FIRE},
    {1, 0, "Shoot", {}},
    {2, 0.5f, nullptr, {}},
};

constexpr TutorialStep kHarpoonJumper[] = {
    {0, 0, "Wait", M::TAP_TO_FIRE},
    {1, 0, "Shoot", {}},
    {1, 0.5f, "Reset", {}},
};

constexpr TutorialStep kRotatableZone[] = {
    {0, 0, "Wait", M::TAP_TO_MOVE_PLATFORM},
    {1, 0, "Shoot", {}},
    {1, 0.5f, nullptr, {}},
};

}  // namespace

std::span<const TutorialStep> TutorialScriptFor(InteractiveObjectType type) {
  switch (type) {
    case InteractiveObjectType::JUMPER_SIMPLE:
      return kSimpleJumper;
    case InteractiveObjectType::JUMPER_BOMB:
      return kBombJumper;
    case InteractiveObjectType::CANNON:
      return kCannon;
    case InteractiveObjectType::JUMPER_EXPLODE_BUTTON:
      return kExplodeButtonJumper;
    case InteractiveObjectType::JUMPER_BAZUKA:
      return kBazookaJumper;
    case InteractiveObjectType::JUMPER_HARPOON:
      return kHarpoonJumper;
    case InteractiveObjectType::ROTATABLE_ZONE:
      return kRotatableZone;
    default:
      return {};
  }
}

}  // namespace game
