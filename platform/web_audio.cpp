// The page's sound card: an audio worklet on the page (platform/web/page.js)
// asks the program for samples through a message port of its own, a block
// at a time, a few blocks ahead; host.js answers each ask by pulling from
// the mixer here. The asks arrive between frames on the program's own
// thread, so nothing needs a lock. Without a worklet (a page that is not a
// secure context) there is no device and the game plays silently.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "platform/audio_device.h"

namespace platform {
namespace {

// The sample rate of the page's sound, or 0 without one. From now on each
// ask is answered with dynCall('viii', callback, [device, out, bytes]).
EM_JS(int, leapfin_audio_open, (void* callback, void* device),
      { return Module.leapfinHost.openAudio(callback, device); });
EM_JS(void, leapfin_audio_close, (), { Module.leapfinHost.closeAudio(); });
EM_JS(void, leapfin_audio_pause, (int paused), { Module.leapfinHost.pauseAudio(paused != 0); });

}  // namespace

bool AudioDevice::Open(Pull pull, void* user) {
  pull_ = pull;
  user_ = user;
  const int rate = leapfin_audio_open(reinterpret_cast<void*>(&AudioDevice::Callback), this);
  if (rate <= 0) return false;
  device_ = 1;
  sampleRate_ = rate;
  channels_ = 2;
  initialised_ = true;
  return true;
}

void AudioDevice::Close() {
  if (device_) leapfin_audio_close();
  device_ = 0;
  initialised_ = false;
}

const char* AudioDevice::DriverName() const { return initialised_ ? "audio worklet" : nullptr; }

void AudioDevice::SetPaused(bool paused) {
  if (device_) leapfin_audio_pause(paused ? 1 : 0);
}

// The asks come between frames, never during one.
void AudioDevice::Lock() {}
void AudioDevice::Unlock() {}

}  // namespace platform

#endif
