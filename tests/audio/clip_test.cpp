// Reading clips: what plays, and what a damaged or missing file does (a message, never a crash).
#include "audio_fixture.h"
#include "bf/audio/audio_clip.h"
#include "bf/audio/clip_library.h"
#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/world.h"

#include <filesystem>
#include <fstream>

namespace bf::audio::testing {
namespace {

std::string Asset(const std::string& name) {
  return std::string(BF_ASSET_DIR) + "/audio/" + name;
}

// Writes at most the first `bytes` bytes of `from` into the test's temporary folder and returns
// the new path. A count beyond the file's size copies it whole. The output stream is a temporary,
// so it is flushed and closed before the path is returned.
std::string CopyCut(const std::string& from, size_t bytes, const std::string& name) {
  std::ifstream in(from, std::ios::binary);
  std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string to = ::testing::TempDir() + name;
  std::ofstream(to, std::ios::binary).write(data.data(), std::streamsize(std::min(bytes, data.size())));
  return to;
}

TEST(Clips, AShippedEffectDecodesWhole) {
  AudioClip::Loaded loaded = AudioClip::Load(Asset("button_click.ogg"));
  ASSERT_TRUE(loaded.clip) << loaded.error;
  EXPECT_FALSE(loaded.clip->streamed());
  EXPECT_EQ(loaded.clip->channels(), 1);
  // With one channel a frame is one sample, so equal counts mean that the whole clip is in memory.
  EXPECT_EQ(loaded.clip->samples().size(), size_t(loaded.clip->frames()));
  EXPECT_GT(loaded.clip->length(), 0.02);
}

TEST(Clips, ANameThatLeadsOutOfTheAssetsFolderGivesNoClip) {
  World world(std::make_shared<AssetDatabase>(BF_ASSET_DIR));
  ForgetClips();
  log::Capture capture;
  // Each of these reaches a real file, but through a way out of the folder.
  const std::string assetsName = std::filesystem::path(BF_ASSET_DIR).filename().string();
  // The first name goes into audio, up twice to the parent of the assets folder, and down again by
  // the folder's own name; the second is an absolute path.
  for (const std::string& name :
       {"audio/../../" + assetsName + "/audio/button_click.ogg", Asset("button_click.ogg")}) {
    EXPECT_EQ(FindClip(name), nullptr) << name;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'" + name + "' is outside the assets folder")) << name;
    EXPECT_NE(ClipNameProblem(name, *world.assets()), "") << name;
  }
  EXPECT_NE(FindClip("button_click"), nullptr) << "a name inside the folder still plays";
  EXPECT_EQ(ClipNameProblem("button_click", *world.assets()), "");
  ForgetClips();
}

TEST(Clips, BadFilesAreReportedByNameAndReason) {
  log::Capture capture;
  const std::string garbage = ::testing::TempDir() + "garbage.ogg";
  std::ofstream(garbage) << "this is not a sound";
  const std::string notWav = ::testing::TempDir() + "garbage.wav";
  // Only the first four bytes differ from a WAV file's opening, since WAVE stands at offset 8
  // where it belongs.
  std::ofstream(notWav) << "RIFX....WAVE";
  // Each error must hold both the path and the reason. The 100-byte copy keeps the real opening of
  // an Ogg file, so it must be told apart from plain garbage.
  struct Case {
    std::string file;
    std::string says;
  } cases[] = {
      {Asset("no_such_sound.ogg"), "no such file"},
      {garbage, "not an Ogg Vorbis file"},
      {CopyCut(Asset("powerup.ogg"), 100, "headers_cut.ogg"), "damaged or cut short"},
      {notWav, "not a WAV file"},
  };
  for (const Case& c : cases) {
    AudioClip::Loaded loaded = AudioClip::Load(c.file);
    EXPECT_FALSE(loaded.clip) << c.file;
    EXPECT_NE(loaded.error.find(c.file), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(c.says), std::string::npos) << loaded.error;
  }
}

TEST(Clips, AnOggCutShortPlaysWhatIsThereAndSaysSo) {
  const std::string whole = Asset("level_complete.ogg");
  AudioClip::Loaded full = AudioClip::Load(whole);
  ASSERT_TRUE(full.clip) << full.error;
  const std::string cut = CopyCut(whole, std::filesystem::file_size(whole) / 2, "half.ogg");
  log::Capture capture;
  AudioClip::Loaded half = AudioClip::Load(cut);
  ASSERT_TRUE(half.clip) << half.error;
  EXPECT_LT(half.clip->frames(), full.clip->frames());
  // Half the bytes need not hold exactly half the frames, as the bit rate may vary along the file,
  // so the bound is a loose quarter.
  EXPECT_GT(half.clip->frames(), full.clip->frames() / 4);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cut short"));
  // A fresh capture is needed, because the first one already holds the warning about the cut file.
  log::Capture wholeCapture;
  ASSERT_TRUE(AudioClip::Load(whole).clip);
  EXPECT_FALSE(wholeCapture.ContainsAny("cut short")) << "a whole file is not cut short";
}

TEST(Clips, WavFilesOfTheCommonKindsRead) {
  // 16-bit stereo, a quarter second, the left channel at half scale, the right at a quarter.
  const std::string file = ::testing::TempDir() + "tone.wav";
  // 44100 / 4 gives 11025 frames, so 22050 interleaved samples and 44100 bytes of sound.
  const int frames = kRate / 4;
  std::vector<int16_t> pcm(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    pcm[size_t(2 * i)] = 16384;
    pcm[size_t(2 * i + 1)] = 8192;
  }
  // Copies the integer's bytes as they lie in memory, which on a little-endian machine is the
  // order WAV asks for.
  auto put32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  {
    // The stream lives in its own block so that the file is closed, and complete, before Load
    // opens it.
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the format chunk and 8 of the
    // data header make 36, and the sound brings it to 44136.
    put32(o, uint32_t(36 + pcm.size() * 2));
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    // Format 1 is plain PCM. Two channels of 2 bytes make a 4-byte frame, hence 44100 * 4 = 176400
    // bytes a second.
    put16(o, 1);
    put16(o, 2);
    put32(o, kRate);
    put32(o, kRate * 4);
    put16(o, 4);
    put16(o, 16);
    o.write("data", 4);
    put32(o, uint32_t(pcm.size() * 2));
    o.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size() * 2));
  }
  AudioClip::Loaded loaded = AudioClip::Load(file);
  ASSERT_TRUE(loaded.clip) << loaded.error;
  EXPECT_EQ(loaded.clip->channels(), 2);
  EXPECT_EQ(loaded.clip->frames(), frames);
  // The first two samples are the left and right of frame 0, which shows that the channels were
  // not swapped or mixed.
  EXPECT_EQ(loaded.clip->samples()[0], 16384);
  EXPECT_EQ(loaded.clip->samples()[1], 8192);
}

}  // namespace
}  // namespace bf::audio::testing
