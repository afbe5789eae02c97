#pragma once
// Scenery that lives without touching the game:
//   LightSwitcher          the C key gives its light a random colour of its list
//   MaterialReplacer       on creation, renderer i gets target material min(i, last) in its first slot
//   RandomInitialRotation  on creation, a random turn about the parent's vertical axis
//   Rotator                turns by a fixed Euler step every frame (so faster at higher frame rates)
//   CopyTargetTransform    after every tick, takes the world pose of its target
//   SoundOnAnimationEvent  plays a sound when its object's animation reaches a named event
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/material.h"
#include "engine/math.h"

namespace engine {
class AudioSource;
class GameObject;
class Light;
class Renderer;
}  // namespace engine

namespace game {

class LightSwitcher : public engine::Component {
 public:
  static constexpr const char* KEY = "c";

  std::vector<engine::Color> colorList;  // must not be empty (checked when loaded)

  void ChangeColor();
  int Index() const { return index; }

  void OnFirstActivate() override;
  void Tick() override;
  static void Bind(engine::TypeBuilder<LightSwitcher>& type);

 private:
  engine::Light* mainLight = nullptr;  // on the same object (checked when loaded)
  int index = 0;
};

class MaterialReplacer : public engine::Component {
 public:
  std::vector<engine::Renderer*> sourceRenderers;
  std::vector<engine::Material> targetMaterials;  // must not be empty (checked when loaded)

  void OnCreate() override;
  static void Bind(engine::TypeBuilder<MaterialReplacer>& type);
};

class RandomInitialRotation : public engine::Component {
 public:
  float minAngle = 0;
  float maxAngle = 360;

  void OnCreate() override;
  static void Bind(engine::TypeBuilder<RandomInitialRotation>& type);
};

class Rotator : public engine::Component {
 public:
  engine::Vec3 eulerStep{0, 0, 0};

  void Tick() override;
  static void Bind(engine::TypeBuilder<Rotator>& type);
};

class CopyTargetTransform : public engine::Component {
 public:
  engine::GameObject* target = nullptr;

  void LateTick() override;
  static void Bind(engine::TypeBuilder<CopyTargetTransform>& type);
};

// The cat's cry as it pounces, the house falling in: sounds the animation times.
class SoundOnAnimationEvent : public engine::Component {
 public:
  std::string eventName;
  engine::AudioSource* sound = nullptr;

  void OnAnimationEvent(const std::string& name) override;
  static void Bind(engine::TypeBuilder<SoundOnAnimationEvent>& type);
};

}  // namespace game
