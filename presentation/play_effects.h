#pragma once
// The effects that answer play, watched from outside it: this component
// reads the game's state, the fish and the fingers each frame and only moves
// things that are drawn (overlay images, bursts of dots, the fish model's
// scale). It calls nothing in the game and draws no random numbers, so a
// run plays the same with it as without it.
//
//   death    a flash, a burst where the fish died, the scene dimming over
//            the 1.5 s before the restart panel
//   win      bubbles bursting up from the aquarium, twice
//   flight   a squash before take-off, a stretch along the flight, a puff
//            and a squash at the landing, bigger after a longer flight, and
//            the jumper landed on giving under the fish
//   cans     a picked can flies to its HUD slot, which pops
//   touch    a ring under the finger from the frame it goes down, a ring
//            round the object that will act while the finger is held, and,
//            after a tap or hold on a jumper (which only a swipe launches),
//            a swipe hint over the fish
#include <array>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "world/const.h"
#include "world/game_state.h"

namespace engine {
class GameObject;
class Image;
class ParticleEffect;
class UiLook;
class VirtualCamera;
}  // namespace engine

namespace game {

class GameManager;
class OnscreenPanel;
class Player;

class PlayEffects : public engine::Component {
 public:
  static constexpr float DEATH_FLASH = 0.18f;  // seconds
  static constexpr float DEATH_DIM = 1.5f;     // the game's wait before the restart panel
  static constexpr float DEATH_DIM_ALPHA = 0.45f;
  static constexpr float CAN_FLIGHT = 0.45f;
  static constexpr float SLOT_POP = 0.3f;
  static constexpr float HINT_DURATION = 0.9f;

  // Children, found by the loader (listed in Bind).
  engine::ParticleEffect* deathBurst = nullptr;
  engine::ParticleEffect* winBubbles = nullptr;
  engine::ParticleEffect* landingPuff = nullptr;

  void OnFirstActivate() override;
  void LateTick() override;
  void OnDestroy() override;
  static void Bind(engine::TypeBuilder<PlayEffects>& type);

 private:
  struct Overlay {
    engine::Image* image = nullptr;
    engine::UiLook* look = nullptr;
  };
  Overlay Need(const char* path);
  engine::Vec2 ScreenOf(engine::Vec3 world) const;
  void ShowDeath(float now);
  void ShowWin(float now);
  void ShowFish(float now);
  void ShowCans(float now);
  void StartDip(float weight);
  void ShowDip(float now);
  void EndDip();
  void ShowTouch(float now);

  bool watching = false;  // everything below is there
  engine::Subscription destroyedWatch = 0;
  GameManager* manager = nullptr;
  Player* player = nullptr;
  OnscreenPanel* hud = nullptr;
  engine::GameObject* model = nullptr;  // the fish's model, scaled for squash and stretch
  const engine::VirtualCamera* camera = nullptr;
  Overlay flash, dim, touchRing, objectRing, swipeHint, flyingCan;

  GameState lastState = GameState::PAUSE_SCREEN;
  float deathAt = -100, winAt = -100;
  bool dimmed = false;  // from a death until play goes on
  bool secondBubbles = false;
  bool wasFlying = false;
  float takeOffAt = -100, landedAt = -100, lastFlight = 0;
  int lastPicked = 0;
  float canAt = -100;
  int canSlot = 0;
  engine::Vec2 canFrom{0, 0};
  float touchAt = -100, touchUpAt = -100;
  engine::Vec2 touchPoint{0, 0};
  bool touching = false;
  int lastReleases = 0;
  float hintAt = -100;
  engine::GameObject* dipped = nullptr;  // the platform giving under a landing
  engine::Vec3 dipBase{1, 1, 1};
  float dipDepth = 0, dipAt = -100;
};

}  // namespace game
