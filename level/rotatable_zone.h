#pragma once
// A zone whose exit jumper slides between a left and a right place. The fish
// enters on the entry jumper; a tap on the zone's switcher jumper sends the
// exit jumper to the other side in TIME_FOR_SWITCH seconds and rewires the
// successors of both jumpers to match:
//   exit on the left  (LEFT_UP):  In -> [Out, S1],  Out -> [Z0, In]
//   exit on the right (RIGHT_UP): In -> [S0, Out],  Out -> [In, Z1]
// (Z: the zone's own exits, S: the entry jumper's successors as the level
// gave them). The zone flips once when the level starts, so its data names
// the side the exit jumper leaves. While the exit jumper slides with the fish
// on the entry jumper, the fish is switched off and its preview hidden.
#include <array>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/math.h"
#include "world/interactive_object.h"

namespace engine {
class AudioSource;
class Renderer;
}  // namespace engine

namespace game {

// The two lamps of a rotatable zone: green on the side of the exit jumper.
class Switcher : public engine::Component {
 public:
  engine::Renderer* leftButtonRenderer = nullptr;
  engine::Renderer* rightButtonRenderer = nullptr;
  engine::Material redButtonMat;
  engine::Material greenButtonMat;

  void Switch(PathDirection orintation);
  static void Bind(engine::TypeBuilder<Switcher>& type);
};

class RotatableZone : public Zone {
 public:
  static constexpr float TIME_FOR_SWITCH = 1.0f;
  // The slide ends when the exit jumper is nearer its target than this.
  static constexpr float SNAP_DISTANCE = 0.2f;

  PathDirection orientation = PathDirection::LEFT_UP;
  Switcher* switcher = nullptr;
  bool isMoving = false;
  // The exit jumper's two places, in its parent's space.
  engine::Vec3 localLeftPosition{-3, 6, 0};
  engine::Vec3 localRightPosition{3, 6, 0};

  void Switch();
  void SetSwitcherNextObjects(InteractiveObject* switcherNode);

  // The zone's own slot, then the exit jumper's under its rule.
  void SetNextObject(int index, InteractiveObject* interactiveObject, bool forced) override;
  InteractiveObject* GetInObject() override { return jumperIn; }
  InteractiveObject* GetOutObject() override { return this; }

  const engine::Vec3& TargetPosition() const { return targetPosition; }
  float Velocity() const { return velocity; }

  void OnFirstActivate() override;
  void Tick() override;
  // The node's keys, then "orientation", "isMoving" and "exitPosition" (level/state_dump.cpp).
  void DumpLevelPart(nlohmann::json& out) const override;
  static void Bind(engine::TypeBuilder<RotatableZone>& type);

 private:
  void EndSlide();

  std::array<InteractiveObject*, 2> switcherNextObjects{};
  engine::Vec3 targetPosition{0, 0, 0};
  float velocity = 0;
  engine::AudioSource* soundEffect = nullptr;
};

// What a rotatable zone needs of its data: an entry and an exit jumper with
// two successors each, and two exits of its own. Empty when all is there.
std::string CheckRotatableZone(const RotatableZone& zone);
// Its two places must differ: with equal ones the slide has no speed and
// never ends, and a fish on the entry jumper stays switched off for good.
// Needs no references, so a template is judged on its own too.
std::string CheckRotatableZoneRail(const RotatableZone& zone);

}  // namespace game
