#pragma once
// The sound mixer: one-shot clips that may overlap, summed into the audio
// device's buffer. Plain data and free functions with no device in sight, so
// the audio thread's work can be checked sample by sample.
#include <cstddef>
#include <vector>

namespace sound {

// Mono samples in -1..1.
struct Clip {
  int sampleRate = 44100;
  std::vector<float> samples;
  double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

struct Voice {
  const Clip* clip = nullptr;  // must outlive the voice
  size_t position = 0;         // next sample
  float gain = 1;
  bool loop = false;           // a loop starts over at its end and never finishes
};

struct Mixer {
  std::vector<Voice> voices;  // one-shot clips
  std::vector<Voice> loops;   // music and ambience, under the same volume
  float volume = 1;  // 0 is muted
  size_t maxVoices = 16;
  // The limiter's gain now: it drops at once where the sum would pass
  // kCeiling and comes back smoothly, so loud moments get quieter instead of
  // clipping.
  float limiterGain = 1;
  std::vector<float> scratch;  // the mono sum of one buffer, kept to spare the audio thread allocations
};

// The loudest sample Mix writes.
inline constexpr float kCeiling = 0.95f;

// Starts `clip` from its beginning. With every voice busy, the voice closest
// to its end gives way: it is the quietest to cut short.
void StartVoice(Mixer& mixer, const Clip& clip, float gain);

// Starts `clip` looping from its beginning, until the mixer goes.
void StartLoop(Mixer& mixer, const Clip& clip, float gain);

// Fills `frames` frames of `channels` interleaved floats (the same signal
// on every channel), advancing every voice and dropping finished ones. The
// sum goes through the limiter: it never passes ±kCeiling.
void Mix(Mixer& mixer, float* out, int frames, int channels);

}  // namespace sound
