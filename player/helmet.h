#pragma once
// The helmet bought with worms: it protects from the moment it is put on,
// its model shows a second later, and it stays until a lethal object kills
// the fish or the level restarts.
#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class ParticleEffect;
}  // namespace engine

namespace game {

class Helmet : public engine::Component {
 public:
  void Activate();
  // Hides the helmet's object, which also ends a pending ShowHelmet.
  void Deactivate();
  bool IsActive() const { return isActive; }
  engine::Routine ShowHelmet();

  engine::GameObject* Model() const { return helmet; }

  void OnCreate() override;
  void OnFirstActivate() override;

 private:
  bool isActive = false;
  engine::GameObject* helmet = nullptr;  // the model, child "helmet"
  engine::ParticleEffect* effect = nullptr;  // child "effect"
};

}  // namespace game
