// The Silent mixer keeps voices on clocks instead of OpenAL: what the game can see of them (playing or
// not, the place in the clip, one-shots sounding) must match the loopback mixer frame by frame.
#include "audio_fixture.h"
#include "bf/audio/mixer.h"

#include <functional>
#include <string>

namespace bf::audio::testing {
namespace {

// Makes a clip of the given rate, channel count and length; for two channels the sample count
// doubles while the frame count, and so the duration, stays. These tests compare clocks and
// counts, so the waveform itself does not matter.
std::shared_ptr<const AudioClip> Tone(int rate, int channels, double seconds) {
  const auto frames = static_cast<size_t>(seconds * rate);
  std::vector<int16_t> s(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(8000.0 * std::sin(0.05 * double(i)));
  return AudioClip::FromSamples("tone", rate, channels, std::move(s));
}

// One frame's view of a voice: whether it plays, its place in the clip in seconds, and how many
// one-shots still sound on it.
struct Seen {
  bool playing = false;
  double time = 0.0;
  int shots = 0;
};

// What the voice looks like after each of `frames` game frames of 1/60 s, with `act(frame)` run
// before each frame's Advance.
std::vector<Seen> Observe(Backend backend, const std::shared_ptr<const AudioClip>& clip, bool loop,
                          int frames, const std::function<void(Mixer&, VoiceId, int)>& act) {
  Mixer& m = Mixer::Get();
  MixerConfig config;
  config.backend = backend;
  config.sampleRate = kRate;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
  // compile in a function that returns one.
  EXPECT_TRUE(m.Open(config));
  const VoiceId v = m.CreateVoice();
  m.SetClip(v, clip);
  VoiceSettings settings;
  settings.loop = loop;
  m.Apply(v, settings);
  std::vector<Seen> seen;
  for (int f = 0; f < frames; ++f) {
    act(m, v, f);
    m.Advance(1.0 / 60.0);
    seen.push_back({m.IsPlaying(v), m.Time(v), m.OneShotsPlaying(v)});
  }
  m.DestroyVoice(v);
  // Each case runs twice on the one shared mixer, so the pause is lifted and the mixer closed
  // before the next Open.
  m.SetAllPaused(false);
  m.Close();
  return seen;
}

TEST(SilentMixerTest, VoicesLookTheSameAsWhenOpenAlMixesThem) {
  const auto music = AudioClip::Load(std::string(BF_ASSET_DIR) + "/audio/music_menu.ogg");
  ASSERT_TRUE(music.clip) << music.error;
  // Without this the last case could quietly turn into another test of a clip held in memory.
  ASSERT_TRUE(music.clip->streamed());
  struct Case {
    const char* what;
    std::shared_ptr<const AudioClip> clip;
    bool loop;
    int frames;
    std::function<void(Mixer&, VoiceId, int)> act;
  };
  const auto playAt0 = [](Mixer& m, VoiceId v, int f) {
    if (f == 0) m.Play(v);
  };
  // Each unlooped case runs past its clip's end, so the frame on which it ends is compared too:
  // 0.5 s is 30 of the 45 frames, and 0.4 s is 24 of 40.
  const Case cases[] = {
      {"a clip at the mix's rate plays to its end", Tone(44100, 1, 0.5), false, 45, playAt0},
      {"a 22 kHz stereo clip loops", Tone(22050, 2, 0.3), true, 80, playAt0},
      {"a 32 kHz clip, resampled, ends", Tone(32000, 1, 0.4), false, 40, playAt0},
      {"pause and go on; a pause of everything holds it too", Tone(22050, 1, 0.5), false, 70,
       [](Mixer& m, VoiceId v, int f) {
         // The clip needs 30 frames of play and gets them in three parts, frames 0 to 9, 20 to 29
         // and 40 to 49, so it ends around frame 50 of 70.
         if (f == 0) m.Play(v);
         if (f == 10) m.Pause(v);
         if (f == 20) m.UnPause(v);
         if (f == 30) m.SetAllPaused(true);
         if (f == 40) m.SetAllPaused(false);
       }},
      {"stopped, played again, and told to go on after it ended", Tone(44100, 1, 0.2), false, 60,
       [](Mixer& m, VoiceId v, int f) {
         // 0.2 s is 12 frames: cut off at 5 and begun again at 8, the clip is over by about frame
         // 20, so the pause and UnPause at 30 and 31 meet a voice that has already ended.
         if (f == 0 || f == 8) m.Play(v);
         if (f == 5) m.Stop(v);
         if (f == 30) m.Pause(v);
         if (f == 31) m.UnPause(v);
       }},
      {"one-shots overlap and end by themselves", Tone(22050, 1, 0.25), false, 40,
       [](Mixer& m, VoiceId v, int f) {
         // The shots last 15, 6 and 15 frames from frames 0, 3 and 5, so for a few frames all
         // three sound at once.
         if (f == 0 || f == 5) m.PlayOneShot(v, Tone(22050, 1, 0.25));
         if (f == 3) m.PlayOneShot(v, Tone(44100, 1, 0.1));
       }},
      {"pitched one-shots end sooner or later", Tone(22050, 1, 0.25), false, 40,
       [](Mixer& m, VoiceId v, int f) {
         // 0.3 s at pitch 1.5 lasts 0.2 s, or 12 frames; 0.2 s at pitch 0.7 lasts about 0.29 s, or
         // 17 frames.
         if (f == 0) m.PlayOneShot(v, Tone(22050, 1, 0.3), 1.f, 1.5f);
         if (f == 2) m.PlayOneShot(v, Tone(32000, 1, 0.2), 1.f, 0.7f);
       }},
      {"a streamed clip keeps its place", music.clip, true, 120, playAt0},
  };
  for (const Case& c : cases) {
    const std::vector<Seen> mixed = Observe(Backend::Null, c.clip, c.loop, c.frames, c.act);
    const std::vector<Seen> clocked = Observe(Backend::Silent, c.clip, c.loop, c.frames, c.act);
    ASSERT_EQ(mixed.size(), clocked.size());
    // Two runs in which nothing ever played would also agree, so each case must have been heard at
    // some point.
    bool everPlayed = false;
    for (size_t f = 0; f < mixed.size(); ++f) {
      everPlayed = everPlayed || mixed[f].playing || mixed[f].shots > 0;
      EXPECT_EQ(clocked[f].playing, mixed[f].playing) << c.what << ", frame " << f;
      EXPECT_EQ(clocked[f].shots, mixed[f].shots) << c.what << ", frame " << f;
      EXPECT_NEAR(clocked[f].time, mixed[f].time, 0.0005) << c.what << ", frame " << f;
    }
    EXPECT_TRUE(everPlayed) << c.what << ": the case plays something";
  }
}

TEST(SilentMixerTest, AOneShotAtTwiceThePitchLastsHalfAsLong) {
  for (const float pitch : {1.f, 2.f}) {
    const std::vector<Seen> seen =
        Observe(Backend::Silent, Tone(22050, 1, 0.3), false, 30, [pitch](Mixer& m, VoiceId v, int f) {
          if (f == 0) m.PlayOneShot(v, Tone(22050, 1, 0.3), 1.f, pitch);
        });
    // Counts the frames from the start until the shot is gone. At pitch 2 it lasts 0.15 s, 9
    // frames, and the ninth already shows it ended, hence 8.
    int frames = 0;
    while (frames < static_cast<int>(seen.size()) && seen[static_cast<size_t>(frames)].shots > 0) ++frames;
    // Seen after each frame: 0.3 s is 18 frames, of which the last ends it.
    EXPECT_EQ(frames, pitch == 1.f ? 17 : 8) << "pitch " << pitch;
  }
}

TEST(SilentMixerTest, OpensWithoutOpenAlAndMixesNoSamples) {
  Mixer& m = Mixer::Get();
  MixerConfig config;
  config.backend = Backend::Silent;
  ASSERT_TRUE(m.Open(config));
  EXPECT_TRUE(m.isOpen());
  EXPECT_EQ(m.backend(), Backend::Silent);
  // Half a second must count 22050 frames, a rate of 44100 a second, with config.sampleRate left
  // at its default.
  m.Advance(0.5);
  EXPECT_EQ(m.framesMixed(), 22050) << "game time still counts as mixed sound";
  EXPECT_TRUE(m.Render(1024).empty());
  m.Close();
  EXPECT_FALSE(m.isOpen());
}

}  // namespace
}  // namespace bf::audio::testing
