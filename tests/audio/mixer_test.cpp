// The mixer's promises, heard on its loopback output.
#include "bf/audio/mixer.h"
#include "audio_fixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace bf::audio::testing {
namespace {

// The RMS of the last `seconds` of a mix.
double TailRms(const std::vector<float>& s, double seconds) {
  // The mix is interleaved stereo, so a length in seconds becomes frames and then two floats a
  // frame: 0.05 s at 44100 Hz is 2205 frames, or 4410 floats. Capping n at the size keeps the
  // start iterator inside the vector when the mix is shorter than asked.
  const size_t n = std::min(s.size(), size_t(seconds * kRate) * 2);
  return Rms(std::vector<float>(s.end() - std::ptrdiff_t(n), s.end()));
}

// The ramp grows louder as it plays, so loudness tells the place in the clip. That lets the test
// check by ear, and not just by Time, that the muted voice kept moving.
TEST_F(MixerTest, AMutedVoicePlaysOnSilentlyAndResumesWhereItWouldBe) {
  Mixer& m = Mixer::Get();
  const VoiceId v = m.CreateVoice();
  m.SetClip(v, Ramp(2.0));
  m.Play(v);
  const double before = TailRms(Mix(0.5), 0.05);  // loudness near 0.5 s
  // Guards the division further down: a near-silent first measure would make the ratio
  // meaningless.
  ASSERT_GT(before, 0.05);

  VoiceSettings muted;
  muted.mute = true;
  m.Apply(v, muted);
  const std::vector<float> silent = Mix(0.5);
  // The gain ramps down over a few samples; after that the output is exactly zero.
  EXPECT_EQ(Peak(std::vector<float>(silent.begin() + 2048, silent.end())), 0.f);
  EXPECT_TRUE(m.IsPlaying(v));
  // 0.5 s heard and 0.5 s muted add up to 1.0 s; a voice that was held while muted would still
  // read 0.5.
  EXPECT_NEAR(m.Time(v), 1.0, 0.01);

  m.Apply(v, VoiceSettings{});
  // The tail leaves out the first 0.01 s, where the gain may still be rising. It covers 1.01 to
  // 1.05 s, against 0.45 to 0.5 s for the first measure, so the expected ratio is about 1.03 /
  // 0.475 = 2.17, inside the tolerance of 0.3 around 2.
  const double after = TailRms(Mix(0.05), 0.04);  // near 1.05 s: twice as loud as at 0.5 s
  EXPECT_NEAR(after / before, 2.0, 0.3) << "a restart would sound almost silent here";
  m.DestroyVoice(v);
}

TEST_F(MixerTest, AOneShotStartedOnAMutedVoiceIsSilentAndAnUnmutedOneIsHeard) {
  Mixer& m = Mixer::Get();
  const VoiceId v = m.CreateVoice();
  VoiceSettings muted;
  muted.mute = true;
  m.Apply(v, muted);
  m.PlayOneShot(v, Ramp(0.3));
  EXPECT_EQ(m.OneShotsPlaying(v), 1);
  // The mute was applied before the shot began, so there is no gain to ramp down and even the
  // first sample must be zero. Mixing 0.4 s outlasts the 0.3 s clip, which lets the next check
  // expect a count of 0.
  EXPECT_EQ(Peak(Mix(0.4)), 0.f);
  EXPECT_EQ(m.OneShotsPlaying(v), 0) << "it played through, silently";

  m.Apply(v, VoiceSettings{});
  m.PlayOneShot(v, Ramp(0.3));
  m.PlayOneShot(v, Ramp(0.3));  // one-shots overlap
  EXPECT_EQ(m.OneShotsPlaying(v), 2);
  EXPECT_GT(Rms(Mix(0.3)), 0.05);
  EXPECT_FALSE(m.IsPlaying(v)) << "one-shots are not the voice's own clip";
  m.DestroyVoice(v);
}

TEST_F(MixerTest, GroupsAndTheMastersSilenceTheirVoicesOnly) {
  Mixer& m = Mixer::Get();
  const VoiceId music = m.CreateVoice(), world = m.CreateVoice();
  VoiceSettings s;
  s.loop = true;
  s.group = Group::Music;
  m.Apply(music, s);
  s.group = Group::World;
  m.Apply(world, s);
  m.SetClip(music, Ramp(1.0));
  m.SetClip(world, Ramp(1.0));
  m.Play(music);
  m.Play(world);
  // Whole loops only, so that every measure hears the same stretch of the ramp.
  const double both = Rms(Mix(1.0));
  m.SetGroupMuted(Group::World, true);
  // Throws away one whole loop while the gain settles. A shorter wait would shift the next measure
  // to another part of the ramp and spoil the comparison.
  Mix(1.0);
  const double musicOnly = Rms(Mix(1.0));
  // Two equal signals in step add in amplitude, so dropping one halves the RMS. Unrelated signals
  // would instead fall to about 0.71 of it.
  EXPECT_NEAR(musicOnly, both * 0.5, both * 0.05) << "the two voices play in step: one is half the sound";
  m.SetAllMuted(true);
  Mix(1.0);
  EXPECT_EQ(Peak(Mix(1.0)), 0.f);
  m.SetAllMuted(false);
  // World is still muted from above, so what returns is the music alone, now at half volume.
  m.SetGroupVolume(Group::Music, 0.5f);
  Mix(1.0);
  EXPECT_NEAR(Rms(Mix(1.0)), musicOnly * 0.5, musicOnly * 0.05);
  m.DestroyVoice(music);
  m.DestroyVoice(world);
}

TEST_F(MixerTest, PlacedVoicesFadeWithDistanceAndComeFromTheirSide) {
  Mixer& m = Mixer::Get();
  m.SetListener(glm::vec3(0.f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));  // looking along +z
  // Measures the RMS of one channel for a looping voice placed at a point. The voice is destroyed
  // before the lambda returns, so two measures never sound together. Left samples sit at even
  // indexes and right samples at odd ones, hence the start at 0 or 1 and the step of 2.
  auto level = [&](const glm::vec3& at, bool right) {
    const VoiceId v = m.CreateVoice();
    VoiceSettings s;
    s.loop = true;
    s.spatial = true;
    s.minDistance = 2.f;
    s.maxDistance = 60.f;
    s.position = at;
    m.Apply(v, s);
    m.SetClip(v, Ramp(1.0));
    m.Play(v);
    const std::vector<float> out = Mix(1.0);
    m.DestroyVoice(v);
    double sum = 0;
    for (size_t i = right ? 1 : 0; i < out.size(); i += 2) sum += double(out[i]) * out[i];
    return std::sqrt(sum / (out.size() / 2));
  };
  // The near point lies exactly at minDistance, the far one at half of maxDistance. The far voice
  // must therefore be weaker and yet still audible, which the two checks below pin from both
  // sides.
  const double nearAhead = level({0, 0, 2}, false), farAhead = level({0, 0, 30}, false);
  EXPECT_LT(farAhead, nearAhead / 5) << "15 times as far is much quieter";
  EXPECT_GT(farAhead, 0.0);
  // +x is the listener's right in the scene's left-handed frame.
  const double rightOfRight = level({4, 0, 0}, true), leftOfRight = level({4, 0, 0}, false);
  EXPECT_GT(rightOfRight, leftOfRight * 1.5) << "a sound on the right is louder in the right channel";
}

TEST_F(MixerTest, PausingEverythingHoldsPlaybackInPlace) {
  Mixer& m = Mixer::Get();
  const VoiceId v = m.CreateVoice();
  m.SetClip(v, Ramp(2.0));
  m.Play(v);
  Mix(0.5);
  m.SetAllPaused(true);
  EXPECT_EQ(Peak(Mix(0.5)), 0.f);
  EXPECT_NEAR(m.Time(v), 0.5, 0.01);
  m.SetAllPaused(false);
  Mix(0.25);
  // 0.5 s before the pause plus 0.25 s after it; a clock that ran on through the pause would read
  // 1.25.
  EXPECT_NEAR(m.Time(v), 0.75, 0.01);
  m.DestroyVoice(v);
}

TEST_F(MixerTest, AStreamedTrackPlaysPastItsBuffersAndLoopsRoundItsEnd) {
  const std::string file = std::string(BF_ASSET_DIR) + "/audio/music_menu.ogg";
  AudioClip::Loaded loaded = AudioClip::Load(file);
  ASSERT_TRUE(loaded.clip) << loaded.error;
  ASSERT_TRUE(loaded.clip->streamed()) << "a music track must not sit decoded in memory";
  EXPECT_TRUE(loaded.clip->samples().empty());
  Mixer& m = Mixer::Get();
  const VoiceId v = m.CreateVoice();
  VoiceSettings s;
  s.loop = true;
  m.Apply(v, s);
  m.SetClip(v, loaded.clip);
  m.Play(v);
  const double length = loaded.clip->length();
  // Through the whole track and 2 s into its second time round, in game-frame steps.
  std::vector<float> last;
  for (double t = 0; t < length + 2.0; t += 1.0 / 60) {
    // Only the newest step is kept, so the loudness check below hears the second time round and
    // not the first.
    last = m.Render(kRate / 60);
  }
  EXPECT_TRUE(m.IsPlaying(v));
  EXPECT_GT(Rms(last), 0.01) << "the loop went quiet after its first time round";
  // Time wraps with the loop: after length + 2 s of playing it reads 2 again.
  EXPECT_NEAR(m.Time(v), 2.0, 0.05);
  m.DestroyVoice(v);
}

TEST(MixerCapture, TheCaptureHoldsExactlyTheGameTimeItWasAdvancedBy) {
  const std::string file = ::testing::TempDir() + "capture_test.wav";
  MixerConfig config;
  config.backend = Backend::Capture;
  config.captureFile = file;
  Mixer& m = Mixer::Get();
  ASSERT_TRUE(m.Open(config));
  // Each step is 44100 / 60 = 735 frames, so 90 steps give 66150 frames with no remainder to
  // round.
  for (int frame = 0; frame < 90; ++frame) m.Advance(1.0 / 60);  // 1.5 s of game time
  // The file is read back only after Close, when the capture has ended and its sizes are final.
  m.Close();
  std::ifstream in(file, std::ios::binary);
  std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 44 bytes is the length of a plain WAV header. The check must stop the test here, because the
  // reads below go up to byte 43.
  ASSERT_GE(data.size(), 44u);
  EXPECT_EQ(std::string(data.data(), 4), "RIFF");
  uint32_t dataBytes = 0;
  std::memcpy(&dataBytes, data.data() + 40, 4);
  // A 16-bit stereo frame takes 4 bytes, so 66150 frames make 264600 bytes of sound.
  EXPECT_EQ(dataBytes, uint32_t(66150 * 4)) << "1.5 s at 44.1 kHz, 16-bit stereo";
  EXPECT_EQ(data.size(), 44u + dataBytes);

  config.captureFile = "/nonexistent-folder/x.wav";
  std::string error;
  EXPECT_FALSE(m.Open(config, &error));
  // The error must name the path, so that a user can tell which file could not be opened.
  EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos) << error;
  m.Close();
}

}  // namespace
}  // namespace bf::audio::testing
