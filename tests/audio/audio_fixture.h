#pragma once
// Tests hear what they play: the mixer runs on OpenAL's loopback device and the test mixes the sound
// itself, a known number of sample frames at a time, and measures it.
#include "bf/audio/audio_clip.h"
#include "bf/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace bf::audio::testing {

constexpr int kRate = 44100;

// Root mean square of interleaved samples.
inline double Rms(const std::vector<float>& s) {
  if (s.empty()) return 0.0;
  double sum = 0.0;
  for (float v : s) sum += double(v) * v;
  return std::sqrt(sum / double(s.size()));
}

inline float Peak(const std::vector<float>& s) {
  float m = 0.f;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

inline std::vector<float> Mix(double seconds) {
  return Mixer::Get().Render(int(seconds * kRate));
}

// A 440 Hz tone whose loudness rises evenly from 0 to 1 over its length: how loud it sounds tells
// where in the clip playback is.
inline std::shared_ptr<const AudioClip> Ramp(double seconds) {
  const int n = int(seconds * kRate);
  std::vector<int16_t> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    s[size_t(i)] = int16_t(30000.0 * (double(i) / n) * std::sin(2 * M_PI * 440.0 * i / kRate));
  return AudioClip::FromSamples("ramp", kRate, 1, std::move(s));
}

// The RMS a slice of Ramp(length) has around `at` seconds (a sine's RMS is its amplitude / sqrt 2),
// in the mixer's output units, at full gain.
inline double RampRmsAt(double at, double length) {
  return (30000.0 / 32768.0) * (at / length) / std::sqrt(2.0);
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MixerConfig config;
    config.backend = Backend::Null;
    config.sampleRate = kRate;
    ASSERT_TRUE(Mixer::Get().Open(config));
    ASSERT_TRUE(Mixer::Get().isOpen()) << "OpenAL's loopback device must open on any machine";
  }
  void TearDown() override {
    Mixer& m = Mixer::Get();
    m.SetAllMuted(false);
    m.SetAllPaused(false);
    for (Group g : {Group::Music, Group::Effects, Group::World}) {
      m.SetGroupMuted(g, false);
      m.SetGroupVolume(g, 1.f);
    }
    m.Close();
  }
};

}  // namespace bf::audio::testing
