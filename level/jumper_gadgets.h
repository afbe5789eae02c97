#pragma once
// The gadget jumpers: each is a plain jumper (spring animation and jump sound
// on a swipe) that adds one response of its own after the base one.
//   JumperBombController           a countdown on landing; explodes under a fish still there
//   JumperBazukaController         charges while held, fires on release at its target
//   JumperExplodeButtonController  every landing pushes its button and sets off its explosive
//   JumperSwitcherController       a tap slides the rotatable zone it belongs to
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "level/jumper_controller.h"
#include "world/level_state_part.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class ParticleEffect;
class Renderer;
}  // namespace engine

namespace game {

class CameraShakeTransmitter;
class Chargable;
class ExplodeButton;
class ExplosiveObject;
class InteractiveObject;
class RotatableZone;

class JumperBombController : public JumperController, public LevelStatePart {
 public:
  static constexpr engine::Color EXPLODED_COLOR{0, 0, 0, 1};

  engine::ParticleEffect* explosionEffect = nullptr;
  engine::AudioSource* explosionSound = nullptr;
  engine::GameObject* bombObject = nullptr;
  std::vector<engine::Renderer*> explosionResultMaterials;  // parts that turn black

  void Act(Phase phase) override;
  bool IsGadget() const override { return true; }
  // Armed again: no countdown running, lamps out, colours back, bomb shown;
  // the next landing counts down anew.
  void ResetBomb();
  bool IsBombActivated() const { return isBombActivated; }
  // "bombActivated" (level/state_dump.cpp).
  void DumpLevelPart(nlohmann::json& out) const override;

  void OnFirstActivate() override;
  void Tick() override;
  static void Bind(engine::TypeBuilder<JumperBombController>& type);

 private:
  void Explode();

  InteractiveObject* interactive = nullptr;  // on the same object (checked when loaded)
  Chargable* chargable = nullptr;            // on the same object (checked when loaded)
  bool isBombActivated = false;
  std::vector<engine::Color> originalColors;
};

class JumperBazukaController : public JumperController, public LevelStatePart {
 public:
  engine::Animator* bazukaAnimator = nullptr;
  engine::GameObject* barrelRotatable = nullptr;
  engine::AudioSource* shootSound = nullptr;
  engine::ParticleEffect* shootEffect = nullptr;
  engine::GameObject* target = nullptr;
  ExplosiveObject* targetExplosive = nullptr;  // may be empty: the bazooka only fires

  void Act(Phase phase) override;
  bool IsGadget() const override { return true; }
  int Shots() const { return shots; }
  // "shots" (level/state_dump.cpp).
  void DumpLevelPart(nlohmann::json& out) const override;

  void OnFirstActivate() override;
  void LateTick() override;
  static void Bind(engine::TypeBuilder<JumperBazukaController>& type);

 private:
  engine::Quat barrelRotation = engine::IdentityRotation();
  Chargable* chargable = nullptr;
  CameraShakeTransmitter* shakeTransmitter = nullptr;
  int shots = 0;
};

class JumperExplodeButtonController : public JumperController {
 public:
  ExplodeButton* button = nullptr;
  ExplosiveObject* explosive = nullptr;

  void Act(Phase phase) override;
  bool IsGadget() const override { return true; }
  static void Bind(engine::TypeBuilder<JumperExplodeButtonController>& type);
};

class JumperSwitcherController : public JumperController {
 public:
  void Act(Phase phase) override;
  bool IsGadget() const override { return true; }

  void OnFirstActivate() override;
  static void Bind(engine::TypeBuilder<JumperSwitcherController>& type);

 private:
  RotatableZone* rotatableZone = nullptr;  // on the parent object (checked when loaded)
};

}  // namespace game
