#pragma once
// Sound output: the game's synthesised effects played through our mixer,
// which the audio device (platform/audio_device.h) pulls from.
//
// A machine without sound still runs the game: with no device at all the
// audio is silent (HasDevice() is false) while Play keeps its usual answers.
//
// The device is opened on a thread of its own: probing for one can take a
// tenth of a second, which the first frame need not wait for. Until it is
// open (Ready()), sounds asked for are not heard; nothing else changes.
// The browser page, which has no threads, opens it itself (OpenNow()) once
// its first frame is on screen: the browser's sound waits for a touch
// anyway, and opening it and making the music took a fifth of a second.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio_device.h"
#include "sound/mixer.h"

namespace sound {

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

  // Stops the device while the game is out of sight (the window minimised):
  // nothing is mixed, so the music and the water stop where they are and go
  // on from there when it comes back.
  void SetSuspended(bool suspended);
  bool Suspended() const;
  // Sample frames the device has taken from the mixer so far.
  std::uint64_t FramesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

  // Whether opening the device has finished (with a device or without).
  bool Ready() const { return ready_.load(std::memory_order_acquire); }
#ifdef __EMSCRIPTEN__
  // Opens the device, the sounds and the loops asked for meanwhile; once.
  void OpenNow() {
    if (!Ready()) Open();
  }
#endif
  // These wait until it has.
  bool HasDevice();
  int SampleRate();
  const char* DriverName();

 private:
  // The device's pull, on the audio thread.
  static void Pull(void* self, float* out, int frames, int channels);
  // On the opening thread.
  void Open();
  void ApplyVolume();
  void StartLoopNow(std::string_view name, float volume);

  // Opened by the opening thread before `ready_`, read after it.
  platform::AudioDevice device_;
  std::map<std::string, Clip, std::less<>> clips_;
  std::map<std::string, Clip, std::less<>> loops_;  // made when first started
  std::atomic<bool> ready_{false};
  std::thread opener_;

  std::atomic<float> volume_{1};
  std::atomic<std::uint64_t> framesMixed_{0};
  Mixer mixer_;  // touched by the audio thread: only with the device locked
  // Loops asked for while the device was opening, started once it is.
  mutable std::mutex pendingMutex_;
  std::vector<std::pair<std::string, float>> pendingLoops_;
  // Also under pendingMutex_: the device has been started (or kept
  // stopped, when suspended meanwhile) by the opening thread.
  bool suspended_ = false;
  bool started_ = false;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace sound
