#pragma once
// The engine's sound plays through the desktop mixer: a clip's name is the
// name of one of the synthesised sounds (sounds.h). The music and the water
// play under it, at levels that leave the game's own sounds in front.
#include "engine/audio.h"
#include "sound/audio.h"

namespace sound {

class MixerBackend : public engine::AudioBackend {
 public:
  // Starts the music and the bubbling water under everything the game plays.
  explicit MixerBackend(Audio& audio);

  // `volume` already carries the game's global volume.
  void PlayOneShot(const engine::AudioClip& clip, float volume) override;

  // Call every frame: muting the game (global volume 0) also silences the
  // sounds still ringing out, as a phone's mute switch does.
  void Follow(const engine::AudioSystem& system);

 private:
  Audio* audio_;
};

}  // namespace sound
