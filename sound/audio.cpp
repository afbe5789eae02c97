#include "sound/audio.h"

#include <algorithm>

#include "platform/console.h"
#include "sound/sounds.h"

namespace sound {

Audio::Audio() {
#ifndef __EMSCRIPTEN__
  opener_ = std::thread([this] { Open(); });  // the page calls OpenNow()
#endif
}

Audio::~Audio() {
  if (opener_.joinable()) opener_.join();
  device_.Close();  // before the mixer it pulls from goes
}

void Audio::Open() {
  device_.Open(&Audio::Pull, this);
  const int rate = device_.SampleRate();
  for (const std::string_view name : SoundNames()) clips_.emplace(std::string(name), SynthesizeSound(name, rate));
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    ready_.store(true, std::memory_order_release);
    for (const auto& [loop, volume] : pendingLoops_) StartLoopNow(loop, volume);
    pendingLoops_.clear();
  }
  ApplyVolume();  // a volume set meanwhile
  std::lock_guard<std::mutex> lock(pendingMutex_);
  device_.SetPaused(suspended_);
  started_ = true;
}

void Audio::SetSuspended(bool suspended) {
  std::lock_guard<std::mutex> lock(pendingMutex_);
  if (suspended == suspended_) return;
  suspended_ = suspended;
  // Before the device has started the opening thread applies it.
  if (started_) device_.SetPaused(suspended);
}

bool Audio::Suspended() const {
  std::lock_guard<std::mutex> lock(pendingMutex_);
  return suspended_;
}

bool Audio::HasDevice() {
  if (opener_.joinable()) opener_.join();  // only the main thread asks
  return device_.IsOpen();
}

int Audio::SampleRate() {
  HasDevice();
  return device_.SampleRate();
}

const char* Audio::DriverName() {
  HasDevice();
  return device_.DriverName();
}

void Audio::Pull(void* self, float* out, int frames, int channels) {
  Audio& audio = *static_cast<Audio*>(self);
  Mix(audio.mixer_, out, frames, channels);
  audio.framesMixed_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

bool Audio::Play(std::string_view name, float volume) {
  if (!Ready()) {
    // Still opening: the sound is not heard, the answer is the same.
    const auto names = SoundNames();
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    if (warned_.emplace(name).second) platform::ConsoleLine("unknown sound \"" + std::string(name) + "\" ignored");
    return false;
  }
  const auto found = clips_.find(name);
  if (found == clips_.end()) {
    if (warned_.emplace(name).second) platform::ConsoleLine("unknown sound \"" + std::string(name) + "\" ignored");
    return false;
  }
  if (!device_.IsOpen() || volume <= 0) return true;
  device_.Lock();
  StartVoice(mixer_, found->second, volume);
  device_.Unlock();
  return true;
}

bool Audio::StartLoop(std::string_view name, float volume) {
  const auto names = LoopNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  {
    // The music starts with the first frame, usually before the device is open.
    std::lock_guard<std::mutex> lock(pendingMutex_);
    if (!Ready()) {
      pendingLoops_.emplace_back(std::string(name), volume);
      return true;
    }
  }
  StartLoopNow(name, volume);
  return true;
}

void Audio::StartLoopNow(std::string_view name, float volume) {
  if (!device_.IsOpen() || volume <= 0) return;  // nothing to hear: not made at all
  auto found = loops_.find(name);
  if (found == loops_.end()) found = loops_.emplace(std::string(name), SynthesizeLoop(name, device_.SampleRate())).first;
  device_.Lock();
  sound::StartLoop(mixer_, found->second, volume);
  device_.Unlock();
}

void Audio::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // Before the device is ready the opening thread applies it.
  if (Ready()) ApplyVolume();
}

void Audio::ApplyVolume() {
  if (!device_.IsOpen()) return;
  device_.Lock();
  mixer_.volume = volume_;
  device_.Unlock();
}

}  // namespace sound
