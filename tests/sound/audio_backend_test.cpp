#include "sound/audio_backend.h"

#include <gtest/gtest.h>

#include "engine/assets.h"

namespace sound {
namespace {

// The game's mute switch sets the global volume to 0; sounds still ringing
// out must stop too, and come back with the switch.
TEST(AudioBackend, TheGamesMuteSilencesTheMixerAndUnmuteRestoresIt) {
  Audio audio;
  MixerBackend backend(audio);
  engine::AudioSystem system;
  system.SetBackend(&backend);
  const engine::AudioClip jump{"jump"}, unknown{"no such sound"};
  system.PlayOneShot(jump);
  system.PlayOneShot(unknown);  // logged by the mixer, never an error

  const float volumes[] = {0.0f, 0.5f, 0.0f, 1.0f};
  const float mixer[] = {0.0f, 1.0f, 0.0f, 1.0f};  // a lower global volume is applied to each play instead
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(volumes[i]);
    system.SetVolume(volumes[i]);
    backend.Follow(system);
    EXPECT_EQ(audio.Volume(), mixer[i]);
  }
  system.SetBackend(nullptr);
}

}  // namespace
}  // namespace sound
