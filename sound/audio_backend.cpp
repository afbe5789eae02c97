/*
 * Passes clips to the mixer by name; Follow only switches the mixer's own volume between 0 and 1,
 * because each one-shot's volume already includes the global level.
 */
#include "sound/audio_backend.h"

#include "engine/assets.h"

namespace sound {

MixerBackend::MixerBackend(Audio& audio) : audio_(&audio) {
  audio.StartLoop("music", 0.35f);
  audio.StartLoop("bubbles", 0.22f);
}

void MixerBackend::PlayOneShot(const engine::AudioClip& clip, float volume) { audio_->Play(clip.name, volume); }

void MixerBackend::Follow(const engine::AudioSystem& system) {
  const float wanted = system.Volume() > 0 ? 1.0f : 0.0f;
  if (audio_->Volume() != wanted) audio_->SetVolume(wanted);
}

}  // namespace sound
