#pragma once
// A sound emitter on a scene object. Plays go to the runtime's audio system,
// silent in headless runs; the last plays are kept for tests.
#include <string>

#include "engine/assets.h"
#include "engine/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  // Editor fields.
  const AudioClip* clip = nullptr;
  float volume = 1.0f;
  bool playOnActivate = false;

  // Plays `c` once; it may overlap sounds already playing.
  void PlayOneShot(const AudioClip* c, float volumeScale = 1.0f);
  void Play() { PlayOneShot(clip); }

  int PlayCount() const { return playCount_; }
  const AudioClip* LastPlayed() const { return lastPlayed_; }

  void OnActivate() override {
    if (playOnActivate) Play();
  }

 private:
  int playCount_ = 0;
  const AudioClip* lastPlayed_ = nullptr;
};

}  // namespace engine
