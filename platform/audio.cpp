#include "platform/audio.h"

#include <algorithm>

#include "platform/sounds.h"

namespace platform {

Audio::Audio() {
#ifndef __EMSCRIPTEN__
  opener_ = std::thread([this] { Open(); });  // the page calls OpenNow()
#endif
}

Audio::~Audio() {
  if (opener_.joinable()) opener_.join();
  if (device_) SDL_CloseAudioDevice(device_);
  if (initialised_) SDL_AudioQuit();
}

void Audio::Open() {
  // SDL_AudioInit rather than SDL_InitSubSystem with a hint for the
  // fallback: this runs beside the main thread, and hints are SDL's
  // process-wide settings.
  initialised_ = SDL_AudioInit(nullptr) == 0;
  if (!initialised_ || !OpenDevice()) {
    // No sound card, or no sound server: the dummy driver keeps the timing
    // (and the code paths) of real playback.
    if (initialised_) SDL_AudioQuit();
    initialised_ = SDL_AudioInit("dummy") == 0;
    if (initialised_ && !OpenDevice()) SDL_Log("no audio device, playing silently: %s", SDL_GetError());
  }
  for (const std::string_view name : SoundNames()) clips_.emplace(std::string(name), SynthesizeSound(name, sampleRate_));
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    ready_.store(true, std::memory_order_release);
    for (const auto& [loop, volume] : pendingLoops_) StartLoopNow(loop, volume);
    pendingLoops_.clear();
  }
  ApplyVolume();  // a volume set meanwhile
  std::lock_guard<std::mutex> lock(pendingMutex_);
  if (device_) SDL_PauseAudioDevice(device_, suspended_ ? 1 : 0);
  started_ = true;
}

void Audio::SetSuspended(bool suspended) {
  std::lock_guard<std::mutex> lock(pendingMutex_);
  if (suspended == suspended_) return;
  suspended_ = suspended;
  // Before the device has started the opening thread applies it.
  if (started_ && device_) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

bool Audio::Suspended() const {
  std::lock_guard<std::mutex> lock(pendingMutex_);
  return suspended_;
}

bool Audio::HasDevice() {
  if (opener_.joinable()) opener_.join();  // only the main thread asks
  return device_ != 0;
}

int Audio::SampleRate() {
  HasDevice();
  return sampleRate_;
}

const char* Audio::DriverName() {
  HasDevice();
  return initialised_ ? SDL_GetCurrentAudioDriver() : nullptr;
}

bool Audio::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 12 ms: a slap lands with the fish
  want.callback = &Audio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The sounds are made at whatever rate the device runs; SDL converts the rest.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (!device_) return false;
  sampleRate_ = have.freq;
  channels_ = have.channels;
  return true;
}

void Audio::Callback(void* self, Uint8* stream, int bytes) {
  Audio& audio = *static_cast<Audio*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * audio.channels_);
  Mix(audio.mixer_, reinterpret_cast<float*>(stream), frames, audio.channels_);
  audio.framesMixed_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

bool Audio::Play(std::string_view name, float volume) {
  if (!Ready()) {
    // Still opening: the sound is not heard, the answer is the same.
    const auto names = SoundNames();
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    if (warned_.emplace(name).second) SDL_Log("unknown sound \"%.*s\" ignored", static_cast<int>(name.size()), name.data());
    return false;
  }
  const auto found = clips_.find(name);
  if (found == clips_.end()) {
    if (warned_.emplace(name).second) SDL_Log("unknown sound \"%.*s\" ignored", static_cast<int>(name.size()), name.data());
    return false;
  }
  if (!device_ || volume <= 0) return true;
  SDL_LockAudioDevice(device_);
  StartVoice(mixer_, found->second, volume);
  SDL_UnlockAudioDevice(device_);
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
  if (!device_ || volume <= 0) return;  // nothing to hear: not made at all
  auto found = loops_.find(name);
  if (found == loops_.end()) found = loops_.emplace(std::string(name), SynthesizeLoop(name, sampleRate_)).first;
  SDL_LockAudioDevice(device_);
  platform::StartLoop(mixer_, found->second, volume);
  SDL_UnlockAudioDevice(device_);
}

void Audio::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // Before the device is ready the opening thread applies it.
  if (Ready()) ApplyVolume();
}

void Audio::ApplyVolume() {
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  mixer_.volume = volume_;
  SDL_UnlockAudioDevice(device_);
}

}  // namespace platform
