#pragma once
// Sound output: the game's synthesised effects played through our mixer on
// SDL's audio callback.
//
// A machine without sound still runs the game: if no real device opens,
// SDL's dummy driver is tried, and failing that the audio is silent
// (HasDevice() is false) while Play keeps its usual answers.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <SDL.h>

#include "platform/mixer.h"

namespace platform {

class Audio {
 public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Starts the named sound (see SoundNames()) at `volume` (1 = as made).
  // An unknown name plays nothing, returns false and is logged once.
  bool Play(std::string_view name, float volume = 1);
  // Starts the named loop (see LoopNames()) at `volume`, for good. An
  // unknown name plays nothing and returns false.
  bool StartLoop(std::string_view name, float volume);

  // Global volume applied to everything; 0 is muted.
  void SetVolume(float volume);
  float Volume() const { return volume_; }

  bool HasDevice() const { return device_ != 0; }
  int SampleRate() const { return sampleRate_; }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  bool OpenDevice();

  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 44100;
  int channels_ = 2;
  bool subsystem_ = false;
  float volume_ = 1;
  Mixer mixer_;  // touched by the audio thread: only with the device locked
  std::map<std::string, Clip, std::less<>> clips_;
  std::map<std::string, Clip, std::less<>> loops_;  // made when first started
  std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
