#pragma once
// Sound: the global volume and the back end that plays clips (silent in
// headless runs, the desktop mixer in a window).
#include <functional>
#include <string_view>

namespace engine {

struct AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

class AudioSystem {
 public:
  float Volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume; }
  void SetBackend(AudioBackend* backend) { backend_ = backend; }
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  // Told "sound: NAME" for every clip played, muted or not (the runtime
  // writes it to the log under --trace, so tests can hear the game).
  void SetTrace(std::function<void(std::string_view)> trace) { trace_ = std::move(trace); }

 private:
  float volume_ = 1.0f;
  std::function<void(std::string_view)> trace_;
  AudioBackend* backend_ = nullptr;
};

// Hands the engine's sound to a back end while both are there, and takes it
// back however the run ends (a data error thrown while starting too).
class ScopedAudioBackend {
 public:
  ScopedAudioBackend(AudioSystem& system, AudioBackend& backend) : system_(system) { system_.SetBackend(&backend); }
  ~ScopedAudioBackend() { system_.SetBackend(nullptr); }
  ScopedAudioBackend(const ScopedAudioBackend&) = delete;
  ScopedAudioBackend& operator=(const ScopedAudioBackend&) = delete;

 private:
  AudioSystem& system_;
};

}  // namespace engine
