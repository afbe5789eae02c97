#include "engine/audio.h"

namespace engine {

void AudioSystem::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (backend_) backend_->PlayOneShot(clip, volume_ * volumeScale);
}

}  // namespace engine
