/*
 * Moves the virtual camera each frame and binds the drawing, sound and particle components to
 * their names in scene data. The camera glides towards its followed object plus an offset, or
 * towards its own object's position when it follows nothing, and keeps the shake as a separate
 * offset. The registration code ties data fields to members and refuses negative values for those
 * added as sizes.
 */
#include "engine/render.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio_source.h"
#include "engine/engine_components.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/registry.h"
#include "engine/runtime.h"

namespace engine {

void VirtualCamera::SetFollow(GameObject* target) { follow = target; }

void VirtualCamera::OnCreate() {
  // A followed object may be destroyed with its level: stop following it.
  destroyedWatch_ = gameObject().scene().objectDestroyed.Subscribe([this](GameObject* o) {
    if (o == follow) follow = nullptr;
  });
}

void VirtualCamera::OnFirstActivate() {
  // Starts on the target, so the first frame shows no glide from the origin.
  viewPosition_ = follow ? follow->Position() + offset : gameObject().Position();
}

void VirtualCamera::LateTick() {
  // With nothing to follow, the target is where the last tick left the object, so the camera stays
  // put unless other code moves it.
  const Vec3 target = follow ? follow->Position() + offset : gameObject().Position();
  const float dt = DeltaTime();
  // The exponential makes the glide independent of frame rate: two half steps close the same share
  // of the gap to a still target as one full step. With damping 4 and a 1/60 s frame, k is about
  // 0.065.
  const float k = damping <= 0 ? 1.0f : 1.0f - std::exp(-damping * dt);
  viewPosition_ += (target - viewPosition_) * k;
  gameObject().SetPosition(viewPosition_);
  // The shake: two sines at unrelated frequencies per axis, scaled by the gains.
  shakePhase_ += dt * noise.frequencyGain * 6.2831853f;
  // Each axis sums sines of weight 1 and 0.5, so a gain of 1 keeps the offset within 0.15 units.
  const float a = noise.amplitudeGain * 0.1f;
  shake_ = Vec2(a * (std::sin(shakePhase_ * 1.0f) + 0.5f * std::sin(shakePhase_ * 2.7f + 1.3f)),
                a * (std::sin(shakePhase_ * 1.3f + 0.7f) + 0.5f * std::sin(shakePhase_ * 3.1f)));
}

float VirtualCamera::HalfHeightOn(float screenWidth, float screenHeight) const {
  // The first test also guards the division below. With orthographicSize 8 and minHalfWidth 4.5, a
  // 1080 by 1920 screen gives 8, while 900 by 2000 gives 4.5 * 2000 / 900 = 10.
  if (minHalfWidth <= 0 || screenWidth <= 0) return orthographicSize;
  return std::max(orthographicSize, minHalfWidth * screenHeight / screenWidth);
}

// The handler captures this, so it must be removed before the camera is gone.
void VirtualCamera::OnDestroy() { gameObject().scene().objectDestroyed.Unsubscribe(destroyedWatch_); }

// A name's index is cast straight to Light::Kind, so the order here must match the enumeration.
template <>
struct EnumNames<Light::Kind> {
  static constexpr const char* names[] = {"directional", "point"};
};

void RegisterRenderComponents(ComponentRegistry& r) {
  r.Add<Renderer>("Renderer")
      .Field("shape", &Renderer::shape)
      .Field("materials", &Renderer::materials)
      .Field("sortingOrder", &Renderer::sortingOrder);
  r.Add<Light>("Light")
      .Field("kind", &Light::kind)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
  r.Add<Camera>("Camera").SizeField("orthographicSize", &Camera::orthographicSize).Field("background", &Camera::background);
  r.Add<VirtualCamera>("VirtualCamera")
      .Field("follow", &VirtualCamera::follow)
      .Field("offset", &VirtualCamera::offset)
      .Field("damping", &VirtualCamera::damping)
      .SizeField("orthographicSize", &VirtualCamera::orthographicSize)
      .SizeField("minHalfWidth", &VirtualCamera::minHalfWidth)
      .Custom("noise", [](VirtualCamera& c, const Json& j, BuildContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected {\"amplitudeGain\": .., \"frequencyGain\": ..}");
        // A gain left out keeps its current value. With frequencyGain at 0 the phase stands still,
        // and a non-zero amplitude gives a fixed offset instead of a shake.
        if (j.contains("amplitudeGain")) FieldCodec<float>::Read(j["amplitudeGain"], c.noise.amplitudeGain, ctx);
        if (j.contains("frequencyGain")) FieldCodec<float>::Read(j["frequencyGain"], c.noise.frequencyGain, ctx);
      });
  r.Add<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("playOnActivate", &AudioSource::playOnActivate);
  r.Add<ParticleEffect>("ParticleEffect")
      .Field("color", &ParticleEffect::color)
      .Field("count", &ParticleEffect::count)
      .Field("duration", &ParticleEffect::duration)
      .Field("speed", &ParticleEffect::speed)
      .SizeField("size", &ParticleEffect::size)
      .Field("playOnActivate", &ParticleEffect::playOnActivate)
      .Field("loop", &ParticleEffect::loop);
}

void VirtualCamera::DumpState(nlohmann::json& out) const {
  out["camera"] = {{"position", {viewPosition_.x, viewPosition_.y, viewPosition_.z}}, {"shakeOffset", {shake_.x, shake_.y}}};
}

}  // namespace engine
