// The browser build has no FFmpeg: clips are timed from their MP4 index (so a run that shows no
// pictures plays them for exactly as long as on the desktop), and a clip's pictures cannot be
// decoded, so the players show their still fallback.
#include "bf/video/video_decoder.h"

#include "../mp4_times.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>
#include <vector>

namespace bf::video {

struct VideoDecoder::Impl {
  std::string path;
  Mp4Times index;
  size_t nextTime = 0;
};

Expected<std::unique_ptr<VideoDecoder>> VideoDecoder::Open(const std::filesystem::path& path,
                                                           Content content) {
  const std::string name = path.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Unexpected(fmt::format("{}: no such file", name));
  if (content == Content::Pictures)
    return Unexpected(fmt::format("{}: cannot be played: this build decodes no video pictures", name));
  std::optional<Mp4Times> index = ReadMp4Times(path);
  if (!index) return Unexpected(fmt::format("{}: not a plain MP4 with one H.264 video track", name));
  auto impl = std::make_unique<Impl>();
  impl->path = name;
  impl->index = std::move(*index);
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const {
  return impl_->index.width;
}
int VideoDecoder::height() const {
  return impl_->index.height;
}
double VideoDecoder::duration() const {
  return impl_->index.duration;
}
double VideoDecoder::frameRate() const {
  return impl_->index.frameRate;
}

VideoDecoder::Step VideoDecoder::DecodeNext() {
  Impl& d = *impl_;
  if (d.nextTime < d.index.times.size()) {
    frameTime_ = static_cast<double>(d.index.times[d.nextTime++]) * d.index.timeBase;
    ++framesDecoded_;
    return Step::Frame;
  }
  if (framesDecoded_ > 0) return Step::End;
  error_ = fmt::format("{}: not a single picture could be decoded", d.path);
  return Step::Error;
}

bool VideoDecoder::Convert() {
  return false;
}

}  // namespace bf::video
