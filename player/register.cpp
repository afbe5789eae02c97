#include "engine/build_context.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "player/audio_effect_list.h"
#include "player/camera_shake.h"
#include "player/moving_support.h"
#include "player/fish_animator.h"
#include "player/fly_component.h"
#include "player/helmet.h"
#include "world/interactive_object.h"
#include "player/player.h"
#include "player/player_test_start.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  registry.Add<Player>("Player")
      .Field("audioList", &Player::audioList)
      .Field("processTouchesHere", &Player::processTouchesHere)
      .Field("helmet", &Player::helmet)
      .Field("parentBoneForHelmet", &Player::parentBoneForHelmet)
      .Field("currentInteractiveObject", &Player::currentInteractiveObject)
      .Field("checkpoint", &Player::checkpoint);
  registry.Add<FlyComponent>("FlyComponent")
      .Field("velocityFactor", &FlyComponent::velocityFactor)
      .Field("timeFactor", &FlyComponent::timeFactor)
      .Field("delayBetweenTrackItems", &FlyComponent::delayBetweenTrackItems)
      .Field("timeInFlightFactor", &FlyComponent::timeInFlightFactor)
      .Field("trackSphere", &FlyComponent::trackSphere)
      .Check([](const FlyComponent& fly, engine::BuildContext& ctx) {
        // A flight must take time: with a zero factor it never lands or has no launch velocity.
        if (!(fly.timeFactor > 0)) ctx.Fail("timeFactor must be above 0");
        if (!(fly.timeInFlightFactor > 0)) ctx.Fail("timeInFlightFactor must be above 0");
      });
  registry.Add<Helmet>("Helmet");
  registry.Add<FishAnimator>("FishAnimator");
  registry.Add<AudioEffectList>("AudioEffectList")
      .Field("slapList", &AudioEffectList::slapList)
      .Field("aquarium", &AudioEffectList::aquarium)
      .Field("jump", &AudioEffectList::jump)
      .Field("playerHurt", &AudioEffectList::playerHurt)
      .Check([](const AudioEffectList& list, engine::BuildContext& ctx) {
        if (list.slapList.empty()) ctx.Fail("the fish needs at least one slap sound");
      });
  registry.Add<CameraShakeReceiver>("CameraShakeReceiver").Check([](const CameraShakeReceiver& r, engine::BuildContext& ctx) {
    if (!r.gameObject().GetComponent<engine::VirtualCamera>()) ctx.Fail("a camera shake receiver needs a VirtualCamera on its own object");
  });
  registry.Add<CameraShakeTransmitter>("CameraShakeTransmitter");
  registry.Add<Animated>("Animated");
  registry.Add<Dynamic>("Dynamic");
  registry.Add<PlayerTestStart>("PlayerTestStart")
      .Field("player", &PlayerTestStart::player)
      .Field("start", &PlayerTestStart::start)
      .Field("helmetKey", &PlayerTestStart::helmetKey);
}

}  // namespace game
