/*
 * Reports a played clip to the trace, then plays it if a back end is set.
 */
#include "engine/audio.h"

#include <string>

#include "engine/assets.h"

namespace engine {

void AudioSystem::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (trace_) trace_("sound: " + clip.name);
  if (backend_) backend_->PlayOneShot(clip, volume_ * volumeScale);
}

}  // namespace engine
