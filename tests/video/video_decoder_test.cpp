#include "bf/video/video_decoder.h"
#include "video_fixture.h"

namespace bf::video::test {
namespace {

TEST(VideoDecoder, DecodesEveryFrameInOrderWithItsColourAndTime) {
  auto opened = VideoDecoder::Open(kClip);
  ASSERT_TRUE(opened) << opened.error();
  VideoDecoder& d = *opened.value();
  EXPECT_EQ(d.width(), 64);
  EXPECT_EQ(d.height(), 36);
  EXPECT_NEAR(d.duration(), 2.0, 0.05);
  EXPECT_NEAR(d.frameRate(), 10.0, 0.01);
  std::string hues;
  double last = -1.0;
  while (d.DecodeNext() == VideoDecoder::Step::Frame) {
    EXPECT_GT(d.frameTime(), last) << "frame " << d.framesDecoded();
    last = d.frameTime();
    ASSERT_EQ(d.frame().width, 64);
    hues += Hue(d.frame().At(32, 18));
  }
  EXPECT_TRUE(d.error().empty()) << d.error();
  EXPECT_EQ(hues, std::string(10, 'r') + std::string(10, 'b'));
  EXPECT_NEAR(last, 1.9, 0.01);
  EXPECT_EQ(d.DecodeNext(), VideoDecoder::Step::End) << "the end stays the end";
}

TEST(VideoDecoder, FilesThatCannotBeOpenedSayWhichAndWhy) {
  TempFolder tmp;
  struct Case {
    std::filesystem::path file;
    std::string says;
  };
  const std::vector<Case> cases = {
      {tmp.path() / "absent.mp4", "no such file"},
      {tmp.Write("text.mp4", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'l', 'i', 'p'}), "not a video file"},
      {tmp.Write("empty.mp4", {}), "not a video file"},
      {tmp.path(), "no such file"},  // a folder
  };
  for (const Case& c : cases) {
    auto opened = VideoDecoder::Open(c.file);
    ASSERT_FALSE(opened) << c.file;
    EXPECT_NE(opened.error().find(c.file.string()), std::string::npos) << opened.error();
    EXPECT_NE(opened.error().find(c.says), std::string::npos) << opened.error();
  }
}

TEST(VideoDecoder, AClipCutShortPlaysTheFramesItHoldsOrFailsCleanly) {
  TempFolder tmp;
  // Cut inside the pictures, and so early that hardly any picture is left: either the file will not
  // open, or it gives fewer frames than the whole clip and then ends or reports an error. Never more
  // frames, never a crash, never a frame of the wrong size.
  int playedSomewhere = 0;
  for (const double fraction : {0.9, 0.7, 0.5, 0.3, 0.1}) {
    const auto cut = tmp.Truncated(fraction);
    auto opened = VideoDecoder::Open(cut);
    if (!opened) {
      EXPECT_NE(opened.error().find(cut.string()), std::string::npos);
      continue;
    }
    VideoDecoder& d = *opened.value();
    VideoDecoder::Step step;
    while ((step = d.DecodeNext()) == VideoDecoder::Step::Frame) ASSERT_EQ(d.frame().height, 36);
    EXPECT_LT(d.framesDecoded(), 20) << fraction;
    if (step == VideoDecoder::Step::Error) {
      EXPECT_NE(d.error().find(cut.string()), std::string::npos) << d.error();
    } else {
      EXPECT_GT(d.framesDecoded(), 0) << "an end without a single frame is an error";
    }
    playedSomewhere += d.framesDecoded() > 0 ? 1 : 0;
  }
  EXPECT_GT(playedSomewhere, 0) << "a clip cut near its end still shows its first frames";
}

// Timing a clip without decoding it must give the frames, times and facts decoding gives: a headless
// run's splash ends on the same game frame as a windowed one's.
TEST(VideoDecoder, TimingWithoutDecodingMatchesDecoding) {
  TempFolder tmp;
  struct Case {
    std::filesystem::path file;
    bool whole;
  };
  const Case cases[] = {
      {kClip, true}, {BF_SPLASH_CLIP, true}, {tmp.Truncated(0.9), false}, {tmp.Truncated(0.5), false}};
  for (const auto& [file, whole] : cases) {
    auto decoding = VideoDecoder::Open(file);
    auto timing = VideoDecoder::Open(file, VideoDecoder::Content::TimesOnly);
    ASSERT_EQ(bool(decoding), bool(timing)) << file;
    if (!decoding) continue;
    VideoDecoder& d = *decoding.value();
    VideoDecoder& t = *timing.value();
    EXPECT_EQ(t.width(), d.width()) << file;
    EXPECT_EQ(t.height(), d.height()) << file;
    EXPECT_EQ(t.duration(), d.duration()) << file;
    EXPECT_EQ(t.frameRate(), d.frameRate()) << file;
    VideoDecoder::Step step;
    while ((step = d.DecodeNext()) == VideoDecoder::Step::Frame) {
      ASSERT_EQ(t.DecodeNext(), VideoDecoder::Step::Frame) << file << ", frame " << d.framesDecoded();
      EXPECT_EQ(t.frameTime(), d.frameTime()) << file << ", frame " << d.framesDecoded();
      EXPECT_TRUE(t.frame().rgba.empty()) << "nothing is decoded";
    }
    EXPECT_EQ(t.DecodeNext(), step) << file;
    EXPECT_EQ(t.error(), d.error()) << file;
    EXPECT_EQ(t.framesDecoded(), d.framesDecoded()) << file;
    if (whole) {
      EXPECT_GT(t.framesDecoded(), 1) << file;
    }
  }
}

}  // namespace
}  // namespace bf::video::test
