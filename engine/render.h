#pragma once
// What the front end draws: renderers with their shapes and materials,
// lights, the camera and the virtual camera that moves it.
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/material.h"
#include "engine/math.h"

namespace engine {

class GameObject;

// Draws a vector shape (assets/shapes) with the object's world transform.
// Its tinted primitives take the colour of material slot 0, or of the slot
// they name ("material": 1), so one renderer can show a body and a lamp.
class Renderer : public Component {
 public:
  std::string shape;
  std::vector<Material> materials{Material{}};
  int sortingOrder = 0;  // drawn after lower orders at the same depth

  Material& material() { return materials.front(); }
  const Material& material() const { return materials.front(); }
};

class Light : public Component {
 public:
  enum class Kind { Directional, Point };
  Kind kind = Kind::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  float range = 3.0f;  // point lights: radius of the glow in world units
};

// The camera that draws the world: orthographic, looking along +z.
class Camera : public Component {
 public:
  float orthographicSize = 8.0f;  // half the view height in world units
  Color background{0.1f, 0.1f, 0.2f, 1};
};

// Moves the camera: follows a target with damping, and shakes through its
// noise channel (amplitude and frequency gains; 0 amplitude is still).
class VirtualCamera : public Component {
 public:
  struct Noise {
    float amplitudeGain = 0;
    float frequencyGain = 0;
  };
  GameObject* follow = nullptr;
  Vec3 offset{0, 0, -10};
  float damping = 4.0f;  // per second; 0 snaps to the target
  float orthographicSize = 8.0f;
  // Half the width the view always shows (0: none). On a screen narrower
  // than orthographicSize allows (a 9:20 phone against a 9:16 design) the
  // view grows in height instead of cutting the sides off.
  float minHalfWidth = 0;
  Noise noise;

  void SetFollow(GameObject* target);
  // Half the view's height in world units on a screen of that size.
  float HalfHeightOn(float screenWidth, float screenHeight) const;
  // Where the camera is this frame, shake included.
  Vec3 ViewPosition() const { return viewPosition_; }
  Vec2 ShakeOffset() const { return shake_; }

  // "camera": the view position (shake included) and the shake offset.
  void DumpState(nlohmann::json& out) const override;

  void OnCreate() override;
  void OnFirstActivate() override;
  void LateTick() override;
  void OnDestroy() override;

 private:
  Vec3 viewPosition_{0, 0, 0};
  Vec2 shake_{0, 0};
  float shakePhase_ = 0;
  Subscription destroyedWatch_ = 0;
};

}  // namespace engine
