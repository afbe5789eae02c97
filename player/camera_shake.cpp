/*
 * Carries a shake request from a transmitter to the receiver, which raises the camera's noise
 * gains and lets Tick drop them back to zero. The receiver's first activation reads the gains from
 * the camera before silencing it, because every later shake restores those stored values.
 */
#include "player/camera_shake.h"

#include <sstream>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/scene.h"

namespace game {

void CameraShakeReceiver::OnFirstActivate() {
  vCam = gameObject().GetComponent<engine::VirtualCamera>();
  if (vCam) {
    amplitude = vCam->noise.amplitudeGain;
    frequency = vCam->noise.frequencyGain;
  }
  // The camera is still at rest until something shakes it.
  SetGains(0, 0);
  std::ostringstream line;
  line << "Aplitude=" << amplitude << "; frequency=" << frequency;
  log().Write(line.str());
}

void CameraShakeReceiver::Shake() {
  log().Write("Start shaking...");
  isShaking = true;
  startShakingTime = Now();
  SetGains(amplitude, frequency);
}

void CameraShakeReceiver::Tick() {
  // Each Shake moves the start time, so requests at 1.00 s and 1.10 s end together, on the first
  // tick after 1.22 s.
  if (isShaking && Now() > startShakingTime + SHAKE_DURATION) {
    isShaking = false;
    SetGains(0, 0);
  }
}

void CameraShakeReceiver::SetGains(float amplitudeGain, float frequencyGain) {
  if (!vCam) return;
  vCam->noise.amplitudeGain = amplitudeGain;
  vCam->noise.frequencyGain = frequencyGain;
}

void CameraShakeTransmitter::OnFirstActivate() {
  // A receiver that is already set is kept. Marking the search as done spares Shake a scene search
  // per shot where there is none.
  if (!receiver) receiver = gameObject().scene().FindComponent<CameraShakeReceiver>();
  searched = true;
  log().Write(std::string("CameraShakeReceiver is null:") + (receiver ? "false" : "true"));
}

void CameraShakeTransmitter::Shake() {
  if (!Enabled()) return;
  // A shot in the frame the object was made comes before its first activation.
  if (!receiver && !searched) receiver = gameObject().scene().FindComponent<CameraShakeReceiver>();
  if (receiver) receiver->Shake();
}

void CameraShakeReceiver::Bind(engine::TypeBuilder<CameraShakeReceiver>& type) {
  type.Check([](const CameraShakeReceiver& r, engine::BuildContext& ctx) {
    if (!r.gameObject().GetComponent<engine::VirtualCamera>()) ctx.Fail("a camera shake receiver needs a VirtualCamera on its own object");
  });
}

}  // namespace game
