#pragma once
// Decodes the picture of a video file (any container and codec FFmpeg reads: MP4/H.264, WebM...)
// frame by frame into RGBA images. No sound, no GPU: the caller shows the frames. Main thread only.
#include <filesystem>
#include <memory>
#include <string>

#include "bf/base/expected.h"
#include "bf/render/image.h"

namespace bf::video {

class VideoDecoder {
 public:
  // Pictures: every frame decoded into frame(). TimesOnly: nothing is decoded (frame() stays empty);
  // the file's packets are read once at opening and DecodeNext hands out the frames' times in
  // presentation order, as decoding would. For runs that show nothing: a decoder's reference frames
  // and a converted picture cost megabytes that nobody looks at.
  enum class Content { Pictures, TimesOnly };
  // Opens `path` and its first video stream. The error names the file and what is wrong (missing,
  // not a video, no decoder for its codec).
  static Expected<std::unique_ptr<VideoDecoder>> Open(const std::filesystem::path& path,
                                                      Content content = Content::Pictures);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int width() const;
  int height() const;
  // The clip's length in seconds as its container states it; 0 when unknown.
  double duration() const;
  // Frames a second as the stream states it (30 when it states none).
  double frameRate() const;

  enum class Step { Frame, End, Error };
  // Decodes the next picture into frame() (its time in frameTime(); TimesOnly: the time alone). End once
  // every frame has come out; Error when the data cannot be read or decoded (error() says why). A file cut
  // short ends at the last whole frame it holds.
  Step DecodeNext();
  const gfx::Image& frame() const { return frame_; }
  // Presentation time of frame() in seconds from the clip's start.
  double frameTime() const { return frameTime_; }
  int framesDecoded() const { return framesDecoded_; }
  const std::string& error() const { return error_; }

 private:
  struct Impl;
  explicit VideoDecoder(std::unique_ptr<Impl> impl);
  bool Convert();
  std::unique_ptr<Impl> impl_;
  gfx::Image frame_;
  double frameTime_ = 0.0;
  int framesDecoded_ = 0;
  std::string error_;
};

}  // namespace bf::video
