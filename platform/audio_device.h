#pragma once
// The sound card: a stream of float samples the device pulls, on a thread of
// its own, from whoever opened it (the mixer, sound/). In the browser the
// device is the page's audio worklet and its pulls come between the game's
// frames, on the game's own thread (web_audio.cpp); elsewhere it is SDL's
// (audio_device.cpp).
//
// A machine without sound still runs the game: if no real device opens,
// SDL's dummy driver is tried (it keeps the timing, and the code paths, of
// real playback), and failing that there is no device and nothing is pulled.
#include <cstdint>

namespace platform {

class AudioDevice {
 public:
  // Fills `frames` frames of `channels` interleaved floats at `out`; called
  // on the audio thread.
  using Pull = void (*)(void* user, float* out, int frames, int channels);

  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens a device that pulls from `pull(user, ...)`, paused. Safe off the
  // main thread (it sets none of SDL's process-wide hints). False when
  // there is no device at all.
  bool Open(Pull pull, void* user);
  void Close();

  bool IsOpen() const { return device_ != 0; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  // The audio driver in use; null when none started.
  const char* DriverName() const;

  void SetPaused(bool paused);
  // While locked the device pulls nothing: what the pull reads may change.
  void Lock();
  void Unlock();

 private:
  bool OpenDevice();
  // The device's pull into `bytes` bytes of interleaved floats.
  static void Callback(void* self, std::uint8_t* stream, int bytes) {
    const AudioDevice& device = *static_cast<const AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * device.channels_);
    device.pull_(device.user_, reinterpret_cast<float*>(stream), frames, device.channels_);
  }

  Pull pull_ = nullptr;
  void* user_ = nullptr;
  std::uint32_t device_ = 0;
  int sampleRate_ = 44100;
  int channels_ = 2;
  bool initialised_ = false;
};

}  // namespace platform
