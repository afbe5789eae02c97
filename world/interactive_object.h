#pragma once
// A node of the level graph: its kind, its successors by slot and the point
// where the fish rests on it. The fish always stands on exactly one node.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "world/const.h"
#include "world/level_state_part.h"
#include "world/reaction_script.h"

namespace engine {
class GameObject;
}

namespace game {

class InteractiveObject : public engine::Component, public LevelStatePart {
 public:
  // Editor fields.
  InteractiveObjectType interactiveType = InteractiveObjectType::JUMPER_SIMPLE;
  bool isCurrent = false;
  // Jumpers: 0 = left swipe, 1 = right swipe. Cannon: 0 left, 1 up, 2 right.
  // Every other kind with a successor uses slot 0.
  std::vector<InteractiveObject*> nextObjects;
  engine::Vec3 landingOffset{0, 0, 0};       // world axes, not turned with the node
  engine::GameObject* landingObject = nullptr;  // when set, wins over the offset
  bool isFollowLandingObject = false;
  int nextIndex = 0;
  bool isMainPath = false;

  void Act(Phase phase);
  bool IsSelfActionInProgress();
  engine::Vec3 LandingPosition() const;
  engine::Quat LandingRotation() const;

  // Linking, for level-building tools.
  virtual void SetNextObject(int index, InteractiveObject* interactiveObject, bool forced);
  virtual InteractiveObject* GetInObject();
  virtual InteractiveObject* GetOutObject();
  void IndexTo(int index) { nextIndex = index; }
  void IncrementIndex();

  IReactionScript* Reaction() const { return reactionReceiver; }

  void OnFirstActivate() override;
  // "nextObjects": the successors' object paths, slot by slot (level/state_dump.cpp).
  void DumpState(nlohmann::json& out) const override;
  // "kind", "isCurrent", and "nextIndex" for a kind that aims by it.
  void DumpLevelPart(nlohmann::json& out) const override;
  static void Bind(engine::TypeBuilder<InteractiveObject>& type);

 private:
  IReactionScript* reactionReceiver = nullptr;
};

// A group of objects entered by one jumper and left by another. The fish
// never rests on the zone's own node.
class Zone : public InteractiveObject {
 public:
  InteractiveObject* jumperIn = nullptr;
  InteractiveObject* jumperOut = nullptr;

  void SetNextObject(int index, InteractiveObject* interactiveObject, bool forced) override;
  InteractiveObject* GetInObject() override { return jumperIn; }
  InteractiveObject* GetOutObject() override { return jumperOut; }
  static void Bind(engine::TypeBuilder<Zone>& type);
};

}  // namespace game
