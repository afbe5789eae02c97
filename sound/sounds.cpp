#include "sound/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace sound {
namespace {

constexpr float kTau = 6.28318530718f;

// Deterministic white noise, so every run sounds the same.
struct Noise {
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// One-pole low-pass: cheap, soft, enough to turn hiss into a thud or a whoosh.
struct LowPass {
  float y = 0;
  float Step(float x, float cutoffHz, float sampleRate) {
    const float a = 1.0f - std::exp(-kTau * cutoffHz / sampleRate);
    y += a * (x - y);
    return y;
  }
};

// A tone whose frequency may change every sample without jumps.
struct Oscillator {
  float phase = 0;  // in cycles
  float Step(float hz, float sampleRate) {
    phase += hz / sampleRate;
    phase -= std::floor(phase);
    return std::sin(kTau * phase);
  }
};

float Decay(float t, float seconds) { return std::exp(-t / seconds); }
float Attack(float t, float seconds) { return std::min(1.0f, t / seconds); }
// Exponential glide from `from` to `to` over `seconds`, then held.
float Glide(float t, float from, float to, float seconds) {
  return from * std::pow(to / from, std::min(t / seconds, 1.0f));
}

// Runs `voice(t)` for `seconds`, then fades the very ends to zero and scales
// the loudest sample to `peak`, so sounds sit together at a known level.
Clip Render(int sampleRate, float seconds, float peak, const std::function<float(float)>& voice) {
  Clip clip;
  clip.sampleRate = sampleRate;
  const int n = static_cast<int>(seconds * sampleRate);
  clip.samples.resize(n);
  const float rate = static_cast<float>(sampleRate);
  for (int i = 0; i < n; ++i) clip.samples[i] = voice(static_cast<float>(i) / rate);

  const int fadeIn = std::max(1, static_cast<int>(0.0015f * rate));
  const int fadeOut = std::max(1, static_cast<int>(0.012f * rate));
  for (int i = 0; i < std::min(fadeIn, n); ++i) clip.samples[i] *= static_cast<float>(i) / fadeIn;
  for (int i = 0; i < std::min(fadeOut, n); ++i) clip.samples[n - 1 - i] *= static_cast<float>(i) / fadeOut;

  float loudest = 0;
  for (const float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0)
    for (float& s : clip.samples) s *= peak / loudest;
  return clip;
}

// A wet slap: a short pitched thump under a burst of muffled noise.
Clip Slap(int sampleRate, float pitch, float brightness, std::uint32_t seed) {
  const float rate = static_cast<float>(sampleRate);
  Oscillator body;
  Noise noise{seed};
  LowPass filter;
  return Render(sampleRate, 0.2f, 0.8f, [=](float t) mutable {
    const float thump = body.Step(pitch * (1.0f + 1.5f * Decay(t, 0.012f)), rate) * Decay(t, 0.05f);
    const float splash = filter.Step(noise.Next(), brightness, rate) * Decay(t, 0.03f) * 2.5f;
    return Attack(t, 0.002f) * (thump + splash);
  });
}

Clip Jump(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Oscillator tone, overtone;
  return Render(sampleRate, 0.26f, 0.7f, [=](float t) mutable {
    const float hz = Glide(t, 260.0f, 760.0f, 0.2f) * (1.0f + 0.02f * std::sin(kTau * 18.0f * t));
    const float s = tone.Step(hz, rate) + 0.3f * overtone.Step(hz * 2.0f, rate);
    return s * Attack(t, 0.006f) * Decay(t, 0.11f);
  });
}

// A rising major arpeggio of little bells, the last one left to ring.
Clip Aquarium(int sampleRate) {
  constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  constexpr float kStep = 0.09f;
  return Render(sampleRate, 1.2f, 0.7f, [=](float t) {
    float s = 0;
    for (int i = 0; i < 4; ++i) {
      const float start = kStep * i;
      if (t < start) break;
      const float u = t - start;
      const float ring = i == 3 ? 0.45f : 0.22f;
      const float f = kNotes[i];
      const float bell = std::sin(kTau * f * u) + 0.35f * std::sin(kTau * 2.0f * f * u) * Decay(u, ring * 0.5f) +
                         0.12f * std::sin(kTau * 3.01f * f * u) * Decay(u, ring * 0.3f);
      s += bell * Attack(u, 0.004f) * Decay(u, ring);
    }
    return s;
  });
}

Clip Hurt(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Oscillator tone;
  return Render(sampleRate, 0.38f, 0.65f, [=](float t) mutable {
    const float hz = Glide(t, 520.0f, 170.0f, 0.34f) * (1.0f + 0.08f * std::sin(kTau * 28.0f * t));
    // Driving the sine into tanh gives it a rasp without harsh aliasing.
    return std::tanh(3.0f * tone.Step(hz, rate)) * Attack(t, 0.005f) * Decay(t, 0.14f);
  });
}

Clip Explosion(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Noise noise{0x9E3779B9u};
  LowPass first, second;
  Oscillator boom;
  return Render(sampleRate, 1.1f, 0.9f, [=](float t) mutable {
    const float cutoff = Glide(t, 3200.0f, 180.0f, 0.8f);
    const float rumble = second.Step(first.Step(noise.Next(), cutoff, rate), cutoff, rate) * 3.0f;
    const float sub = boom.Step(Glide(t, 90.0f, 38.0f, 0.5f), rate) * Decay(t, 0.25f);
    return (rumble * Decay(t, 0.3f) + 0.8f * sub) * Attack(t, 0.003f);
  });
}

Clip Shot(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Noise noise{12345u};
  LowPass filter;
  Oscillator body;
  return Render(sampleRate, 0.36f, 0.85f, [=](float t) mutable {
    const float puff = filter.Step(noise.Next(), 1600.0f, rate) * Decay(t, 0.045f) * 3.0f;
    const float thoomp = body.Step(Glide(t, 190.0f, 48.0f, 0.18f), rate) * Decay(t, 0.1f);
    return (puff + thoomp) * Attack(t, 0.002f);
  });
}

// Two quick ticks, the second higher: something snapped into place.
Clip Switch(int sampleRate) {
  return Render(sampleRate, 0.13f, 0.55f, [](float t) {
    auto tick = [](float u, float hz) { return u < 0 ? 0.0f : std::sin(kTau * hz * u) * Decay(u, 0.008f); };
    return tick(t, 1400.0f) + tick(t - 0.05f, 2100.0f);
  });
}

Clip Zap(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  std::array<Oscillator, 6> harmonics{};
  return Render(sampleRate, 0.3f, 0.6f, [=](float t) mutable {
    const float hz = Glide(t, 950.0f, 240.0f, 0.28f) * (1.0f + 0.25f * std::sin(kTau * 62.0f * t));
    float saw = 0;  // a few harmonics only: buzzy, not piercing
    for (int k = 0; k < 6; ++k) saw += harmonics[k].Step(hz * (k + 1), rate) / (k + 1);
    return saw * Attack(t, 0.003f) * Decay(t, 0.09f);
  });
}

// Two soft puffs of air, like a fin beating twice.
Clip Flap(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Noise noise{777u};
  LowPass low, high;
  return Render(sampleRate, 0.17f, 0.45f, [=](float t) mutable {
    const float x = noise.Next();
    const float band = low.Step(x, 1800.0f, rate) - high.Step(x, 350.0f, rate);
    auto puff = [](float u) {
      if (u < 0 || u > 0.075f) return 0.0f;
      const float s = std::sin(3.14159265f * u / 0.075f);
      return s * s;
    };
    return band * (puff(t) + 0.7f * puff(t - 0.08f));
  });
}

Clip Click(int sampleRate) {
  return Render(sampleRate, 0.045f, 0.5f, [](float t) {
    return (std::sin(kTau * 1800.0f * t) + 0.3f * std::sin(kTau * 3600.0f * t)) * Decay(t, 0.009f);
  });
}

// A taut line let go: a bright twang that drops a little as it rings out.
Clip Harpoon(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Oscillator string, overtone;
  Noise noise{4242u};
  LowPass low;
  return Render(sampleRate, 0.28f, 0.55f, [=](float t) mutable {
    const float hz = Glide(t, 520.0f, 430.0f, 0.25f);
    const float ring = (string.Step(hz, rate) + 0.35f * overtone.Step(hz * 2.01f, rate)) * Decay(t, 0.08f);
    const float snap = low.Step(noise.Next(), 3000.0f, rate) * Decay(t, 0.012f);
    return (ring + snap) * Attack(t, 0.002f);
  });
}

// A spike breaking: a short dry crack with a little body under it.
Clip Spike(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Noise noise{919u};
  LowPass low;
  Oscillator body;
  return Render(sampleRate, 0.12f, 0.5f, [=](float t) mutable {
    const float crack = (noise.Next() - low.Step(noise.Next(), 900.0f, rate)) * Decay(t, 0.015f);
    const float knock = body.Step(Glide(t, 420.0f, 160.0f, 0.08f), rate) * Decay(t, 0.03f);
    return crack + 0.6f * knock;
  });
}

// The ground heaving: low filtered noise that swells and settles.
Clip Rumble(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Noise noise{5150u};
  LowPass low, lower;
  Oscillator tone;
  return Render(sampleRate, 0.6f, 0.55f, [=](float t) mutable {
    const float x = lower.Step(low.Step(noise.Next(), 240.0f, rate), 160.0f, rate);
    const float hum = 0.25f * tone.Step(55.0f + 8.0f * std::sin(kTau * 3.0f * t), rate);
    return (4.0f * x + hum) * Attack(t, 0.12f) * Decay(t, 0.25f);
  });
}

// A boss going down: a wobbling growl that slides far down, then a thump.
Clip BossDeath(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  std::array<Oscillator, 4> voice{};
  Oscillator thump;
  return Render(sampleRate, 0.95f, 0.7f, [=](float t) mutable {
    const float hz = Glide(t, 320.0f, 55.0f, 0.8f) * (1.0f + 0.06f * std::sin(kTau * 9.0f * t));
    float growl = 0;
    for (int k = 0; k < 4; ++k) growl += voice[k].Step(hz * (k + 1), rate) / (k + 1);
    growl *= Attack(t, 0.02f) * Decay(t, 0.45f);
    const float u = t - 0.7f;
    const float boom = u < 0 ? 0.0f : thump.Step(Glide(u, 120.0f, 40.0f, 0.2f), rate) * Decay(u, 0.08f);
    return growl + boom;
  });
}

// The cat pouncing: a short nasal cry that rises, bends and falls.
Clip Meow(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  std::array<Oscillator, 5> voice{};
  return Render(sampleRate, 0.42f, 0.5f, [=](float t) mutable {
    const float bend = t < 0.12f ? Glide(t, 480.0f, 820.0f, 0.12f) : Glide(t - 0.12f, 820.0f, 430.0f, 0.3f);
    float v = 0;  // strong middle harmonics give the "eow"
    const float weights[5] = {0.5f, 1.0f, 0.8f, 0.35f, 0.15f};
    for (int k = 0; k < 5; ++k) v += weights[k] * voice[k].Step(bend * (k + 1), rate);
    return v * Attack(t, 0.03f) * Decay(t, 0.16f);
  });
}

// A house falling in: a dull thud, then rattling bits settling.
Clip Crumble(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Noise noise{2718u};
  LowPass low;
  Oscillator thud;
  return Render(sampleRate, 0.7f, 0.6f, [=](float t) mutable {
    const float body = thud.Step(Glide(t, 110.0f, 45.0f, 0.2f), rate) * Decay(t, 0.09f);
    const float grit = low.Step(noise.Next(), 2200.0f, rate);
    // Bits landing: the grit comes in bursts that thin out.
    const float bursts = 0.5f + 0.5f * std::sin(kTau * (18.0f - 14.0f * t) * t);
    return body + 1.6f * grit * bursts * Decay(t, 0.22f) * Attack(t, 0.01f);
  });
}


// A can picked: a bright rising sparkle of three bell notes over a soft
// shimmer, long enough to be heard over a landing slap.
Clip Pickup(int sampleRate) {
  constexpr float kNotes[] = {1318.5f, 1975.5f, 2637.0f};  // E6, B6, E7
  constexpr float kStep = 0.06f;
  return Render(sampleRate, 0.55f, 0.6f, [=](float t) {
    float s = 0;
    for (int i = 0; i < 3; ++i) {
      const float u = t - kStep * i;
      if (u < 0) break;
      const float f = kNotes[i];
      const float bell = std::sin(kTau * f * u) + 0.25f * std::sin(kTau * 2.0f * f * u) * Decay(u, 0.05f);
      s += bell * Attack(u, 0.002f) * Decay(u, i == 2 ? 0.18f : 0.08f);
    }
    // A faint vibrato on the top note keeps the tail alive.
    const float u = t - 2 * kStep;
    if (u > 0) s += 0.25f * std::sin(kTau * 3956.0f * u + 0.8f * std::sin(kTau * 7.0f * u)) * Decay(u, 0.12f);
    return s;
  });
}

// A UI button: a soft, short wooden tock, lower and rounder than "click".
Clip Button(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Oscillator body;
  Noise noise{31337u};
  LowPass low;
  return Render(sampleRate, 0.07f, 0.45f, [=](float t) mutable {
    const float tock = body.Step(Glide(t, 1100.0f, 700.0f, 0.02f), rate) * Decay(t, 0.014f);
    const float tick = low.Step(noise.Next(), 4000.0f, rate) * Decay(t, 0.003f);
    return (tock + 0.5f * tick) * Attack(t, 0.001f);
  });
}

// A tap on a level not open yet: two short, dull knocks, falling, that say
// "not yet" without the sting of the hurt sound.
Clip Locked(int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  Oscillator body;
  LowPass low;
  return Render(sampleRate, 0.26f, 0.5f, [=](float t) mutable {
    constexpr float kGap = 0.11f;
    const float u = t < kGap ? t : t - kGap;
    const float pitch = t < kGap ? 260.0f : 200.0f;
    const float knock = body.Step(Glide(u, pitch * 1.4f, pitch, 0.015f), rate) * Decay(u, 0.035f) * Attack(u, 0.002f);
    return low.Step(knock, 1800.0f, rate);
  });
}

// --- The loops under the game ------------------------------------------------
// A loop wraps: what rings past its end is added to its beginning, so it
// plays on with no seam and no fade.

// A sine whose next sample comes from rotating the last one: cheap enough to
// make a minute of music at start-up in a few milliseconds.
struct Phasor {
  double c = 1, s = 0, dc = 1, ds = 0;
  explicit Phasor(double hz, double sampleRate) : dc(std::cos(6.283185307179586 * hz / sampleRate)),
                                                   ds(std::sin(6.283185307179586 * hz / sampleRate)) {}
  float Next() {
    const double out = s;
    const double nc = c * dc - s * ds;
    s = c * ds + s * dc;
    c = nc;
    return static_cast<float>(out);
  }
};

void Normalise(Clip& clip, float peak) {
  float loudest = 0;
  for (const float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0)
    for (float& s : clip.samples) s *= peak / loudest;
}

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// Adds a note of `seconds` at `start` to the loop, wrapping past its end:
// `harmonics` sines at 1, 2, 3... times `hz` with the given weights, under a
// swell (attack) and a fall (decay, or a raised cosine for pads).
void AddNote(Clip& loop, float start, float hz, float seconds, float gain, float attack, float decay,
             std::initializer_list<float> harmonics) {
  const int n = static_cast<int>(loop.samples.size());
  const float rate = static_cast<float>(loop.sampleRate);
  const int first = static_cast<int>(start * rate);
  const int length = static_cast<int>(seconds * rate);
  std::vector<Phasor> partials;
  std::vector<float> weights;
  int k = 1;
  for (const float w : harmonics) {
    partials.emplace_back(hz * k++, rate);
    weights.push_back(w);
  }
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / rate;
    // The envelope ends at zero: a quarter cosine over the last 10 %.
    const float tail = std::min(1.0f, (seconds - t) / (0.1f * seconds));
    const float env = Attack(t, attack) * (decay > 0 ? Decay(t, decay) : 1.0f) * std::sin(1.5707963f * tail);
    float v = 0;
    for (size_t p = 0; p < partials.size(); ++p) v += weights[p] * partials[p].Next();
    loop.samples[static_cast<size_t>((first + i) % n)] += gain * env * v;
  }
}

// Slow, gentle and never in the way: four soft seventh chords of four
// seconds each, a low root under them and a sparse pentatonic tune of bells.
Clip Music(int sampleRate) {
  constexpr float kBar = 4.0f;
  Clip loop;
  loop.sampleRate = sampleRate;
  loop.samples.assign(static_cast<size_t>(4 * kBar * sampleRate), 0.0f);
  // C maj7, A min7, F maj7, G 6 (MIDI notes), roots an octave below.
  constexpr int kChords[4][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
  for (int c = 0; c < 4; ++c) {
    for (int note : kChords[c]) AddNote(loop, c * kBar, Midi(note), kBar + 1.2f, 0.16f, 1.2f, 0, {1.0f, 0.18f});
    AddNote(loop, c * kBar, Midi(kChords[c][0] - 24), kBar + 0.8f, 0.3f, 0.08f, 2.2f, {1.0f, 0.3f, 0.1f});
  }
  // The tune: a note every half second where the table has one (0: rest).
  constexpr int kTune[32] = {76, 0, 79, 0, 81, 0, 79, 76, 0, 0, 72, 0, 74, 0, 0, 0,
                             77, 0, 76, 0, 72, 0, 74, 76, 0, 0, 79, 0, 74, 0, 0, 0};
  for (int i = 0; i < 32; ++i) {
    if (kTune[i]) AddNote(loop, 0.5f * i, Midi(kTune[i]), 1.4f, 0.22f, 0.004f, 0.35f, {1.0f, 0.2f, 0.06f});
  }
  Normalise(loop, 0.5f);
  return loop;
}

// Water all around: a faint low wash with little bubbles rising through it.
Clip Bubbles(int sampleRate) {
  constexpr float kSeconds = 12.0f;
  const float rate = static_cast<float>(sampleRate);
  const int n = static_cast<int>(kSeconds * rate);
  const int overlap = static_cast<int>(0.5f * rate);
  // The wash, made half a second too long: its tail fades in over its head.
  std::vector<float> wash(static_cast<size_t>(n + overlap));
  Noise noise{8086u};
  LowPass low, lower;
  for (float& s : wash) s = 0.6f * lower.Step(low.Step(noise.Next(), 500.0f, rate), 300.0f, rate);
  Clip loop;
  loop.sampleRate = sampleRate;
  loop.samples.assign(wash.begin(), wash.begin() + n);
  for (int i = 0; i < overlap; ++i) {
    const float w = static_cast<float>(i) / overlap;
    loop.samples[static_cast<size_t>(i)] = w * wash[static_cast<size_t>(i)] + (1 - w) * wash[static_cast<size_t>(n + i)];
  }
  // Each bubble rings at a pitch that rises as it opens.
  Noise chance{2024u};
  float at = 0.2f;
  while (at < kSeconds) {
    const float hz = 500.0f + 450.0f * (chance.Next() + 1.0f);
    const float size = 0.6f + 0.4f * (chance.Next() + 1.0f) * 0.5f;
    const int first = static_cast<int>(at * rate);
    Oscillator tone;
    for (int i = 0; i < static_cast<int>(0.08f * rate); ++i) {
      const float t = static_cast<float>(i) / rate;
      const float s = tone.Step(hz * (1.0f + 6.0f * t), rate) * Attack(t, 0.002f) * Decay(t, 0.018f) * size;
      loop.samples[static_cast<size_t>((first + i) % n)] += 0.5f * s;
    }
    // Bubbles come in little clusters with pauses between.
    at += chance.Next() > 0.3f ? 0.9f + 0.8f * (chance.Next() + 1.0f) : 0.08f + 0.05f * (chance.Next() + 1.0f);
  }
  Normalise(loop, 0.5f);
  return loop;
}

// Every sound and loop by name, with how it is made. SoundNames() and
// LoopNames() list these in this order; a name is looked up here.
struct Recipe {
  std::string_view name;
  Clip (*make)(int sampleRate);
};

constexpr Recipe kSounds[] = {
    {"slap1", [](int rate) { return Slap(rate, 150.0f, 1800.0f, 101u); }},  // the fish landing, three ways
    {"slap2", [](int rate) { return Slap(rate, 190.0f, 2600.0f, 202u); }},
    {"slap3", [](int rate) { return Slap(rate, 240.0f, 3600.0f, 303u); }},
    {"jump", Jump},
    {"aquarium", Aquarium},  // level won
    {"hurt", Hurt},
    {"explosion", Explosion},
    {"shot", Shot},  // a cannon
    {"switch", Switch},
    {"zap", Zap},
    {"flap", Flap},
    {"click", Click},
    {"harpoon", Harpoon},
    {"spike", Spike},    // a spike breaking
    {"rumble", Rumble},  // the ground heaving
    {"boss_death", BossDeath},
    {"meow", Meow},
    {"crumble", Crumble},  // the house falling in
    {"pickup", Pickup},    // a worm can
    {"button", Button},    // every UI button
    {"locked", Locked},
};

constexpr Recipe kLoops[] = {
    {"music", Music},
    {"bubbles", Bubbles},  // the water around the fish
};

template <size_t N>
constexpr std::array<std::string_view, N> NamesOf(const Recipe (&recipes)[N]) {
  std::array<std::string_view, N> names{};
  for (size_t i = 0; i < N; ++i) names[i] = recipes[i].name;
  return names;
}

template <size_t N>
constexpr bool Distinct(const Recipe (&recipes)[N]) {
  for (size_t i = 0; i < N; ++i) {
    for (size_t j = i + 1; j < N; ++j) {
      if (recipes[i].name == recipes[j].name) return false;
    }
  }
  return true;
}
static_assert(Distinct(kSounds) && Distinct(kLoops), "a name names one sound");

constexpr auto kNames = NamesOf(kSounds);
constexpr auto kLoopNames = NamesOf(kLoops);

template <size_t N>
Clip Make(const Recipe (&recipes)[N], std::string_view name, int sampleRate) {
  for (const Recipe& r : recipes) {
    if (r.name == name) return r.make(sampleRate);
  }
  Clip none;
  none.sampleRate = sampleRate;
  return none;
}

}  // namespace

std::span<const std::string_view> SoundNames() { return kNames; }
std::span<const std::string_view> LoopNames() { return kLoopNames; }

Clip SynthesizeSound(std::string_view name, int sampleRate) { return Make(kSounds, name, sampleRate); }
Clip SynthesizeLoop(std::string_view name, int sampleRate) { return Make(kLoops, name, sampleRate); }

}  // namespace sound
