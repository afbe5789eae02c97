/*
 * Ties each player component's name to its C++ type in the registry passed in.
 */
#include "engine/registry.h"
#include "player/audio_effect_list.h"
#include "player/camera_shake.h"
#include "player/moving_support.h"
#include "player/fish_animator.h"
#include "player/fly_component.h"
#include "player/helmet.h"
#include "player/player.h"
#include "player/player_test_start.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  registry.Bind<Player>("Player");
  registry.Bind<FlyComponent>("FlyComponent");
  registry.Add<Helmet>("Helmet");
  registry.Add<FishAnimator>("FishAnimator");
  registry.Bind<AudioEffectList>("AudioEffectList");
  registry.Bind<CameraShakeReceiver>("CameraShakeReceiver");
  registry.Add<CameraShakeTransmitter>("CameraShakeTransmitter");
  // Animated and Dynamic declare no static Bind, so they go in through Add; Player and
  // PlayerTestStart list their fields in one and use Bind.
  registry.Add<Animated>("Animated");
  registry.Add<Dynamic>("Dynamic");
  registry.Bind<PlayerTestStart>("PlayerTestStart");
}

}  // namespace game
