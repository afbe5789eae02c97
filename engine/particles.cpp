/*
 * Times a burst from its latest Play; a looping one runs until stopped.
 */
#include "engine/particles.h"

#include "engine/clock.h"

namespace engine {

void ParticleEffect::Play() {
  playing_ = true;
  startTime_ = Now();
  ++playCount_;
}

bool ParticleEffect::IsPlaying() const { return playing_ && (loop || Now() - startTime_ <= duration); }

}  // namespace engine
