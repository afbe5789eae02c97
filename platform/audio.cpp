#include "platform/audio.h"

#include <algorithm>

#include "platform/sounds.h"

namespace platform {

Audio::Audio() {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!subsystem_ || !OpenDevice()) {
    // No sound card, or no sound server: the dummy driver keeps the timing
    // (and the code paths) of real playback.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_ && !OpenDevice()) SDL_Log("no audio device, playing silently: %s", SDL_GetError());
  }
  for (const std::string_view name : SoundNames()) clips_.emplace(std::string(name), SynthesizeSound(name, sampleRate_));
  if (device_) SDL_PauseAudioDevice(device_, 0);
}

Audio::~Audio() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
}

bool Audio::Play(std::string_view name, float volume) {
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
  if (!device_ || volume <= 0) return true;  // nothing to hear: not made at all
  auto found = loops_.find(name);
  if (found == loops_.end()) found = loops_.emplace(std::string(name), SynthesizeLoop(name, sampleRate_)).first;
  SDL_LockAudioDevice(device_);
  platform::StartLoop(mixer_, found->second, volume);
  SDL_UnlockAudioDevice(device_);
  return true;
}

void Audio::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  mixer_.volume = volume_;
  SDL_UnlockAudioDevice(device_);
}

}  // namespace platform
