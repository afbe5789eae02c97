#pragma once
// Animation controllers defined in data.
namespace engine {

class Runtime;

class AnimationSystem {
 public:
  explicit AnimationSystem(Runtime& runtime);
  ~AnimationSystem();
  // Advances every active animation controller by `dt` seconds of game time.
  void Step(float dt);

 private:
  Runtime* runtime_;
};

}  // namespace engine
