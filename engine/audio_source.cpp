/*
 * Records a play, then passes it on at the source's own volume; null does nothing.
 */
#include "engine/audio_source.h"

#include "engine/audio.h"
#include "engine/runtime.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
  if (!c) return;
  ++playCount_;
  lastPlayed_ = c;
  runtime().audio().PlayOneShot(*c, volume * volumeScale);
}

}  // namespace engine
