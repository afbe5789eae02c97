#include "sound/audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sound/mixer.h"
#include "sound/sounds.h"

namespace sound {
namespace {

Clip Constant(float value, size_t length) {
  Clip clip;
  clip.samples.assign(length, value);
  return clip;
}

std::vector<float> MixFrames(Mixer& mixer, int frames, int channels = 2) {
  std::vector<float> out(static_cast<size_t>(frames) * channels, 99.0f);  // Mix must overwrite
  Mix(mixer, out.data(), frames, channels);
  return out;
}

TEST(Mixer, OverlappingClipsAddUp) {
  const Clip a = Constant(0.25f, 100), b = Constant(0.1f, 50);
  Mixer mixer;
  StartVoice(mixer, a, 1);
  const std::vector<float> first = MixFrames(mixer, 30);
  StartVoice(mixer, b, 2);  // starts while a is playing
  const std::vector<float> rest = MixFrames(mixer, 100);

  for (float s : first) EXPECT_FLOAT_EQ(s, 0.25f);
  for (int f = 0; f < 100; ++f) {
    const float want = f < 50 ? 0.25f + 0.2f : (f < 70 ? 0.25f : 0.0f);
    EXPECT_FLOAT_EQ(rest[f * 2], want) << "frame " << f;
    EXPECT_FLOAT_EQ(rest[f * 2 + 1], want) << "frame " << f;
  }
  EXPECT_TRUE(mixer.voices.empty());
}

TEST(Mixer, VolumeZeroIsSilentButTimeGoesOn) {
  const Clip a = Constant(0.5f, 100);
  Mixer mixer;
  mixer.volume = 0;
  StartVoice(mixer, a, 1);
  for (float s : MixFrames(mixer, 60, 1)) EXPECT_EQ(s, 0.0f);
  mixer.volume = 0.5f;  // unmuting mid-clip picks up where it would be, not from the start
  const std::vector<float> out = MixFrames(mixer, 60, 1);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[39], 0.25f);
  EXPECT_EQ(out[40], 0.0f);
}

// Sums past the ceiling are turned down, never clipped or wrapped; the gain
// comes back once the loud moment is over.
TEST(Mixer, LoudSumsAreLimitedAndTheLimiterLetsGo) {
  for (const float level : {0.8f, -0.8f}) {
    SCOPED_TRACE(level);
    const Clip loud = Constant(level, 100), quiet = Constant(level / 8, 60000);
    Mixer mixer;
    StartVoice(mixer, loud, 1);
    StartVoice(mixer, loud, 1);
    for (const float s : MixFrames(mixer, 100, 1)) {
      EXPECT_LE(std::fabs(s), kCeiling);
      EXPECT_GT(s * level, 0.0f);  // the sign is kept
      EXPECT_NEAR(std::fabs(s), kCeiling, 1e-4f);
    }
    StartVoice(mixer, quiet, 1);
    const std::vector<float> after = MixFrames(mixer, 60000, 1);
    EXPECT_LT(std::fabs(after.front()), std::fabs(level / 8));  // still held down at first
    EXPECT_NEAR(after.back(), level / 8, 0.01f * std::fabs(level));  // then back to full
  }
}

// Loops (the music, the water) wrap at their end, play under the volume and
// never finish; one-shot clips mix over them.
TEST(Mixer, LoopsWrapAndPlayOnUnderTheVolume) {
  Clip ramp;
  for (int i = 0; i < 10; ++i) ramp.samples.push_back(0.01f * i);
  const Clip blip = Constant(0.5f, 5);
  Mixer mixer;
  StartLoop(mixer, ramp, 2);
  StartVoice(mixer, blip, 1);
  const std::vector<float> out = MixFrames(mixer, 35, 1);
  for (int f = 0; f < 35; ++f) EXPECT_FLOAT_EQ(out[f], 0.02f * (f % 10) + (f < 5 ? 0.5f : 0.0f)) << "frame " << f;
  EXPECT_TRUE(mixer.voices.empty());
  ASSERT_EQ(mixer.loops.size(), 1u);
  mixer.volume = 0;
  for (const float s : MixFrames(mixer, 20, 2)) EXPECT_EQ(s, 0.0f);
  mixer.volume = 1;
  EXPECT_FLOAT_EQ(MixFrames(mixer, 1, 1)[0], 0.02f * 5);  // 35 + 20 frames in: the loop went on while muted
  Mixer none;
  StartLoop(none, Clip{}, 1);
  EXPECT_TRUE(none.loops.empty());
}

TEST(Mixer, AFullMixerDropsTheVoiceNearestItsEnd) {
  const Clip longClip = Constant(0.01f, 1000), shortClip = Constant(0.01f, 20), fresh = Constant(0.01f, 500);
  Mixer mixer;
  mixer.maxVoices = 4;
  for (int i = 0; i < 3; ++i) StartVoice(mixer, longClip, 1);
  StartVoice(mixer, shortClip, 1);
  MixFrames(mixer, 5, 1);
  StartVoice(mixer, fresh, 1);
  ASSERT_EQ(mixer.voices.size(), 4u);
  int longOnes = 0, freshOnes = 0;
  for (const Voice& v : mixer.voices) {
    longOnes += v.clip == &longClip;
    freshOnes += v.clip == &fresh;
  }
  EXPECT_EQ(longOnes, 3);
  EXPECT_EQ(freshOnes, 1);
}

TEST(Sounds, EverySoundIsShortCleanAndItsOwn) {
  const int rate = 44100;
  std::vector<Clip> clips;
  for (const std::string_view name : SoundNames()) {
    SCOPED_TRACE(std::string(name));
    const Clip clip = SynthesizeSound(name, rate);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.sampleRate, rate);
    EXPECT_GE(clip.Seconds(), 0.03);
    EXPECT_LE(clip.Seconds(), 1.5);
    float peak = 0;
    for (const float s : clip.samples) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    // Starting or stopping away from zero is an audible click.
    EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f);
    EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);
    for (const Clip& other : clips) EXPECT_NE(other.samples, clip.samples);
    clips.push_back(clip);
  }
  // Every clip the data may name has its sound.
  std::ifstream listed(LEAPFIN_ASSET_DIR "/audio/clips.json");
  const auto names = nlohmann::json::parse(listed);
  EXPECT_EQ(clips.size(), names.size());
  for (const auto& name : names) EXPECT_FALSE(SynthesizeSound(name.get<std::string>(), rate).samples.empty()) << name;
  EXPECT_TRUE(SynthesizeSound("trumpet", rate).samples.empty());
  // Made at the device's rate, a sound keeps its length.
  EXPECT_NEAR(SynthesizeSound("jump", 22050).Seconds(), SynthesizeSound("jump", 48000).Seconds(), 1e-3);
}

// The loops are long, quiet enough to sit under the game, and seamless: the
// step from the last sample to the first is no bigger than the steps inside.
TEST(Sounds, LoopsAreLongGentleAndSeamless) {
  const int rate = 22050;
  std::vector<Clip> loops;
  for (const std::string_view name : LoopNames()) {
    SCOPED_TRACE(std::string(name));
    const Clip loop = SynthesizeLoop(name, rate);
    EXPECT_GE(loop.Seconds(), 8.0);
    float peak = 0, largestStep = 0;
    for (size_t i = 0; i < loop.samples.size(); ++i) {
      ASSERT_TRUE(std::isfinite(loop.samples[i]));
      peak = std::max(peak, std::fabs(loop.samples[i]));
      if (i > 0) largestStep = std::max(largestStep, std::fabs(loop.samples[i] - loop.samples[i - 1]));
    }
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 0.6f);
    EXPECT_LE(std::fabs(loop.samples.front() - loop.samples.back()), largestStep);
    for (const Clip& other : loops) EXPECT_NE(other.samples, loop.samples);
    loops.push_back(loop);
  }
  EXPECT_EQ(loops.size(), 2u);
  EXPECT_TRUE(SynthesizeLoop("jump", rate).samples.empty());
}

TEST(Audio, PlaysKnownNamesAndIgnoresUnknownOnes) {
  Audio audio;  // the dummy driver under test, or silence: either way no error
  EXPECT_TRUE(audio.Play("slap1"));
  EXPECT_TRUE(audio.Play("explosion", 0.5f));
  EXPECT_FALSE(audio.Play("trumpet"));
  EXPECT_FALSE(audio.Play("trumpet"));
  audio.SetVolume(3);
  EXPECT_EQ(audio.Volume(), 1.0f);
  audio.SetVolume(0);
  EXPECT_EQ(audio.Volume(), 0.0f);
  EXPECT_TRUE(audio.Play("click"));
  EXPECT_TRUE(audio.StartLoop("music", 0.3f));
  EXPECT_FALSE(audio.StartLoop("jump", 0.3f));
}

// Put away, the game is silent: the device takes nothing from the mixer (the
// music, the water, a sound just started) until it comes back, whether the
// game was put away before the device had opened or while it played.
TEST(Audio, NothingIsMixedWhileSuspended) {
  for (const bool beforeOpen : {true, false}) {
    SCOPED_TRACE(beforeOpen ? "suspended while the device opens" : "suspended while it plays");
    Audio audio;
    if (beforeOpen) audio.SetSuspended(true);
    if (!audio.HasDevice()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    ASSERT_TRUE(audio.StartLoop("music", 0.3f));
    // Waits for the device to take more than `frames`, for three seconds at most.
    auto mixedPast = [&](std::uint64_t frames) {
      for (int i = 0; i < 300 && audio.FramesMixed() <= frames; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return audio.FramesMixed() > frames;
    };
    if (!beforeOpen) {
      ASSERT_TRUE(mixedPast(0));
      audio.SetSuspended(true);
    }
    EXPECT_TRUE(audio.Suspended());
    const std::uint64_t held = audio.FramesMixed();
    EXPECT_TRUE(audio.Play("slap1"));
    // Several of the device's buffers (about 12 ms each) would have gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(audio.FramesMixed(), held);
    audio.SetSuspended(false);
    EXPECT_FALSE(audio.Suspended());
    EXPECT_TRUE(mixedPast(held));
  }
}

}  // namespace
}  // namespace sound
