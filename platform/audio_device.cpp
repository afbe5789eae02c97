#include "platform/audio_device.h"

#include <SDL.h>

namespace platform {

bool AudioDevice::Open(Pull pull, void* user) {
  pull_ = pull;
  user_ = user;
  // SDL_AudioInit rather than SDL_InitSubSystem with a hint for the
  // fallback: this runs beside the main thread, and hints are SDL's
  // process-wide settings.
  initialised_ = SDL_AudioInit(nullptr) == 0;
  if (!initialised_ || !OpenDevice()) {
    // No sound card, or no sound server.
    if (initialised_) SDL_AudioQuit();
    initialised_ = SDL_AudioInit("dummy") == 0;
    if (initialised_ && !OpenDevice()) SDL_Log("no audio device, playing silently: %s", SDL_GetError());
  }
  return device_ != 0;
}

void AudioDevice::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (initialised_) SDL_AudioQuit();
  device_ = 0;
  initialised_ = false;
}

bool AudioDevice::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // About 12 ms on the desktop: a slap lands with the fish. The page's
  // device pulls on the browser's main thread, each pull a task of its
  // own: twice the samples (about 21 ms) is half the tasks a second.
#ifdef __EMSCRIPTEN__
  want.samples = 1024;
#else
  want.samples = 512;
#endif
  want.callback = &AudioDevice::Callback;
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

const char* AudioDevice::DriverName() const { return initialised_ ? SDL_GetCurrentAudioDriver() : nullptr; }

void AudioDevice::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::Lock() {
  if (device_) SDL_LockAudioDevice(device_);
}

void AudioDevice::Unlock() {
  if (device_) SDL_UnlockAudioDevice(device_);
}

}  // namespace platform
