#pragma once
// The engine's sound plays through the desktop mixer: a clip's name is the
// name of one of the synthesised sounds (sounds.h).
#include "engine/audio.h"
#include "platform/audio.h"

namespace platform {

class MixerBackend : public engine::AudioBackend {
 public:
  explicit MixerBackend(Audio& audio) : audio_(&audio) {}

  // `volume` already carries the game's global volume.
  void PlayOneShot(const engine::AudioClip& clip, float volume) override;

  // Call every frame: muting the game (global volume 0) also silences the
  // sounds still ringing out, as a phone's mute switch does.
  void Follow(const engine::AudioSystem& system);

 private:
  Audio* audio_;
};

}  // namespace platform
