#pragma once
// Sound: the global volume and the back end that plays clips (silent in
// headless runs, the desktop mixer in a window).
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

 private:
  float volume_ = 1.0f;
  AudioBackend* backend_ = nullptr;
};

}  // namespace engine
