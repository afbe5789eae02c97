#include "engine/animation.h"

namespace engine {

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(&runtime) {}
AnimationSystem::~AnimationSystem() = default;
void AnimationSystem::Step(float) {}

}  // namespace engine
