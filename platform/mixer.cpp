/*
 * Plays clips by adding their samples into an output block. StartVoice puts a voice in the mixer;
 * Mix moves each voice forward and removes those that have reached their clip's end. A voice holds
 * only a pointer to its clip, so the clip must outlive it.
 */
#include "platform/mixer.h"

#include <algorithm>

namespace platform {

void StartVoice(Mixer& mixer, const Clip& clip, float gain) {
  if (clip.samples.empty() || mixer.maxVoices == 0) return;
  const Voice voice{&clip, 0, gain};
  if (mixer.voices.size() < mixer.maxVoices) {
    mixer.voices.push_back(voice);
    return;
  }
  auto remaining = [](const Voice& v) { return v.clip->samples.size() - v.position; };
  // When all slots are taken, the voice with the least left to play gives way: of 300, 40 and 900
  // remaining samples, the one with 40 is replaced.
  auto nearestEnd = std::min_element(mixer.voices.begin(), mixer.voices.end(),
                                     [&](const Voice& a, const Voice& b) { return remaining(a) < remaining(b); });
  *nearestEnd = voice;
}

void Mix(Mixer& mixer, float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
  const float volume = std::max(mixer.volume, 0.0f);
  for (Voice& voice : mixer.voices) {
    const std::vector<float>& samples = voice.clip->samples;
    const size_t count = std::min(static_cast<size_t>(frames), samples.size() - voice.position);
    const float gain = voice.gain * volume;
    // A silent voice skips the sums but still advances below, so it ends when it would have if
    // heard.
    if (gain != 0) {
      for (size_t i = 0; i < count; ++i) {
        const float s = samples[voice.position + i] * gain;
        for (int c = 0; c < channels; ++c) out[i * channels + c] += s;
      }
    }
    voice.position += count;
  }
  for (size_t i = 0, n = static_cast<size_t>(frames) * channels; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  std::erase_if(mixer.voices, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
}

}  // namespace platform
