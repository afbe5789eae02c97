#include "sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

// Adds `count` frames of `voice` to the mono buffer `sum`, wrapping a loop.
void AddVoice(Voice& voice, float gain, float* sum, size_t count) {
  const std::vector<float>& samples = voice.clip->samples;
  size_t done = 0;
  while (done < count) {
    const size_t run = std::min(count - done, samples.size() - voice.position);
    if (gain != 0)
      for (size_t i = 0; i < run; ++i) sum[done + i] += samples[voice.position + i] * gain;
    voice.position += run;
    done += run;
    if (voice.position < samples.size()) continue;
    if (!voice.loop) break;
    voice.position = 0;
  }
}

}  // namespace

void StartVoice(Mixer& mixer, const Clip& clip, float gain) {
  if (clip.samples.empty() || mixer.maxVoices == 0) return;
  const Voice voice{&clip, 0, gain};
  if (mixer.voices.size() < mixer.maxVoices) {
    mixer.voices.push_back(voice);
    return;
  }
  auto remaining = [](const Voice& v) { return v.clip->samples.size() - v.position; };
  auto nearestEnd = std::min_element(mixer.voices.begin(), mixer.voices.end(),
                                     [&](const Voice& a, const Voice& b) { return remaining(a) < remaining(b); });
  *nearestEnd = voice;
}

void StartLoop(Mixer& mixer, const Clip& clip, float gain) {
  if (!clip.samples.empty()) mixer.loops.push_back(Voice{&clip, 0, gain, true});
}

void Mix(Mixer& mixer, float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  const size_t count = static_cast<size_t>(frames);
  // The mono sum is built in the first channel's slots, then spread.
  std::vector<float>& sum = mixer.scratch;
  sum.assign(count, 0.0f);
  const float volume = std::max(mixer.volume, 0.0f);
  for (Voice& voice : mixer.loops) AddVoice(voice, voice.gain * volume, sum.data(), count);
  for (Voice& voice : mixer.voices) AddVoice(voice, voice.gain * volume, sum.data(), count);
  std::erase_if(mixer.voices, [](const Voice& v) { return v.position >= v.clip->samples.size(); });

  // About 0.3 s for the gain to come back halfway at 44.1 kHz: slow enough
  // not to pump on every slap.
  constexpr float kRelease = 5e-5f;
  float gain = mixer.limiterGain;
  for (size_t i = 0; i < count; ++i) {
    const float level = std::fabs(sum[i]);
    if (level * gain > kCeiling) gain = kCeiling / level;
    const float s = sum[i] * gain;
    gain += (1.0f - gain) * kRelease;
    for (int c = 0; c < channels; ++c) out[i * channels + c] = s;
  }
  mixer.limiterGain = gain;
}

}  // namespace sound
