#pragma once
// The short camera shake of shots and explosions. The receiver sits on the
// virtual camera that follows the fish and switches its noise channel on for
// SHAKE_DURATION after the last request; transmitters sit on whatever shakes
// (the cannon, the bazooka, a mine) and forward their requests to it.
#include "engine/component.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class CameraShakeReceiver : public engine::Component {
 public:
  static constexpr float SHAKE_DURATION = 0.12f;

  // A shake during a shake starts the 0.12 s again.
  void Shake();
  bool IsShaking() const { return isShaking; }
  // The gains the camera's data gave its noise channel, used while shaking.
  float Amplitude() const { return amplitude; }
  float Frequency() const { return frequency; }

  void OnFirstActivate() override;
  void Tick() override;
  static void Bind(engine::TypeBuilder<CameraShakeReceiver>& type);

 private:
  void SetGains(float amplitudeGain, float frequencyGain);

  engine::VirtualCamera* vCam = nullptr;  // on the same object (checked when loaded)
  float amplitude = 0;
  float frequency = 0;
  bool isShaking = false;
  float startShakingTime = 0;
};

class CameraShakeTransmitter : public engine::Component {
 public:
  CameraShakeReceiver* receiver = nullptr;

  // Does nothing when the scene has no receiver, or when disabled (a
  // tutorial's demonstration keeps its shots from shaking the level behind).
  void Shake();

  void OnFirstActivate() override;

 private:
  bool searched = false;
};

}  // namespace game
