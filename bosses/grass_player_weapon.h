#pragma once
// The fish's weapon against the grass boss: two tesla posts, each switched by
// a tap on its jumper. A post counts as on only when its switching-on
// animation reports it is done. Every 30th frame of running game time (not
// while paused), when both posts are on, a bolt shows between them, the boss
// takes a hit and both posts switch off.
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Animator;
class AudioSource;
class Renderer;
struct Material;
}  // namespace engine

namespace game {

class Boss;

class GrassTesla : public engine::Component {
 public:
  // Editor fields.
  engine::Animator* animator = nullptr;          // triggers "On" and "Off"
  engine::Renderer* switcherRenderer = nullptr;  // its second material shows the state

  void Switch();
  void On();
  void Off();
  void OnDone();

  bool IsOn() const { return isOn; }

  void OnCreate() override;
  void OnFirstActivate() override;
  // "tesla": on or off (bosses/state_dump.cpp).
  void DumpState(nlohmann::json& out) const override;
  static void Bind(engine::TypeBuilder<GrassTesla>& type);

 private:
  // The lamp's colour: the renderer's second material, looked up each time
  // (a material list may be replaced while the level runs).
  engine::Material& SwitcherMaterial() const;

  bool isOn = false;
  engine::AudioSource* switchSound = nullptr;
};

// The lightning between the posts, shown for a moment at each hit.
class TeslaBolt : public engine::Component {
 public:
  static constexpr float VISIBILITY_TIME = 0.6f;

  void Show();
  void Hide();
  bool IsShowing() const { return isShowing; }

  void Tick() override;
  // "teslaBolt": showing or not (bosses/state_dump.cpp).
  void DumpState(nlohmann::json& out) const override;

 private:
  float showTime = 0;
  bool isShowing = false;
};

class GrassPlayerWeapon : public engine::Component {
 public:
  static constexpr int FRAMES_BETWEEN_CHECKS = 30;

  // Editor fields.
  std::vector<GrassTesla*> teslas{nullptr, nullptr};  // exactly two
  TeslaBolt* bolt = nullptr;
  Boss* boss = nullptr;

  void Tick() override;
  static void Bind(engine::TypeBuilder<GrassPlayerWeapon>& type);
};

// On the animated part of a post, two levels below it: "OnEvent" tells the
// post that switching on is done.
class TeslaAnimationEventReceiver : public engine::Component {
 public:
  GrassTesla* Tesla() const { return tesla; }

  void OnCreate() override;
  void OnAnimationEvent(const std::string& name) override;
  static void Bind(engine::TypeBuilder<TeslaAnimationEventReceiver>& type);

 private:
  GrassTesla* tesla = nullptr;
};

// The post two levels above `object`, or nullptr.
GrassTesla* TeslaAbove(const engine::GameObject& object);

}  // namespace game
