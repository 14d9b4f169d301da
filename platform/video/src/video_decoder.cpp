#include "bf/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include <system_error>

namespace bf::video {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_make_error_string(text, sizeof text, code);
  return text;
}

}  // namespace

struct VideoDecoder::Impl {
  std::string path;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* decoded = nullptr;
  int stream = -1;
  double timeBase = 0.0;
  int64_t startPts = 0;
  bool inputEnded = false;  // no more packets: the decoder has been told to flush

  ~Impl() {
    sws_freeContext(scaler);
    av_frame_free(&decoded);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

Expected<std::unique_ptr<VideoDecoder>> VideoDecoder::Open(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Unexpected(fmt::format("{}: no such file", name));
  // FFmpeg would print its own view of a damaged file on stderr; the error returned here says it once.
  av_log_set_level(AV_LOG_QUIET);
  auto impl = std::make_unique<Impl>();
  impl->path = name;
  if (const int rc = avformat_open_input(&impl->format, name.c_str(), nullptr, nullptr); rc < 0)
    return Unexpected(fmt::format("{}: not a video file FFmpeg can read ({})", name, AvError(rc)));
  if (const int rc = avformat_find_stream_info(impl->format, nullptr); rc < 0)
    return Unexpected(fmt::format("{}: its streams cannot be read ({})", name, AvError(rc)));
  const AVCodec* decoder = nullptr;
  impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (impl->stream < 0) return Unexpected(fmt::format("{}: holds no video stream", name));
  if (!decoder) return Unexpected(fmt::format("{}: no decoder for its video codec", name));
  AVStream* stream = impl->format->streams[impl->stream];
  impl->codec = avcodec_alloc_context3(decoder);
  if (!impl->codec || avcodec_parameters_to_context(impl->codec, stream->codecpar) < 0)
    return Unexpected(fmt::format("{}: cannot set up the {} decoder", name, decoder->name));
  // One thread: frames come out in the order they go in, with no delay to drain at the end.
  impl->codec->thread_count = 1;
  if (const int rc = avcodec_open2(impl->codec, decoder, nullptr); rc < 0)
    return Unexpected(fmt::format("{}: cannot open the {} decoder ({})", name, decoder->name, AvError(rc)));
  if (impl->codec->width <= 0 || impl->codec->height <= 0)
    return Unexpected(fmt::format("{}: the video stream has no picture size", name));
  impl->packet = av_packet_alloc();
  impl->decoded = av_frame_alloc();
  impl->timeBase = av_q2d(stream->time_base);
  impl->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const {
  return impl_->codec->width;
}
int VideoDecoder::height() const {
  return impl_->codec->height;
}

double VideoDecoder::duration() const {
  const AVStream* s = impl_->format->streams[impl_->stream];
  if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
    return static_cast<double>(s->duration) * impl_->timeBase;
  if (impl_->format->duration > 0) return static_cast<double>(impl_->format->duration) / AV_TIME_BASE;
  return 0.0;
}

double VideoDecoder::frameRate() const {
  const AVStream* s = impl_->format->streams[impl_->stream];
  const AVRational r = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
  return r.num > 0 && r.den > 0 ? av_q2d(r) : 30.0;
}

VideoDecoder::Step VideoDecoder::DecodeNext() {
  Impl& d = *impl_;
  for (;;) {
    const int got = avcodec_receive_frame(d.codec, d.decoded);
    if (got == 0) {
      if (!Convert()) return Step::Error;
      const int64_t pts = d.decoded->best_effort_timestamp;
      // Without timestamps the frames are spaced by the stated rate.
      frameTime_ = pts == AV_NOPTS_VALUE ? framesDecoded_ / frameRate()
                                         : static_cast<double>(pts - d.startPts) * d.timeBase;
      ++framesDecoded_;
      av_frame_unref(d.decoded);
      return Step::Frame;
    }
    if (got == AVERROR_EOF) {
      if (framesDecoded_ > 0) return Step::End;
      error_ = fmt::format("{}: not a single picture could be decoded", d.path);
      return Step::Error;
    }
    if (got != AVERROR(EAGAIN)) {
      error_ = fmt::format("{}: decoding failed ({})", d.path, AvError(got));
      return Step::Error;
    }
    if (d.inputEnded) {
      // The decoder wants more input that will never come.
      if (framesDecoded_ > 0) return Step::End;
      error_ = fmt::format("{}: not a single picture could be decoded", d.path);
      return Step::Error;
    }
    // The decoder wants input: the next packet of our stream. A read error is the end of the data
    // (a file cut short plays up to where it was cut).
    const int read = av_read_frame(d.format, d.packet);
    if (read < 0) {
      d.inputEnded = true;
      avcodec_send_packet(d.codec, nullptr);
      continue;
    }
    if (d.packet->stream_index == d.stream) {
      // A damaged packet is dropped; the decoder picks up again at the next one it can read.
      avcodec_send_packet(d.codec, d.packet);
    }
    av_packet_unref(d.packet);
  }
}

bool VideoDecoder::Convert() {
  Impl& d = *impl_;
  const int w = d.decoded->width, h = d.decoded->height;
  if (w <= 0 || h <= 0) {
    error_ = fmt::format("{}: a decoded picture has no size", d.path);
    return false;
  }
  d.scaler = sws_getCachedContext(d.scaler, w, h, static_cast<AVPixelFormat>(d.decoded->format), w, h,
                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d.scaler) {
    error_ = fmt::format("{}: its pixel format cannot be converted to RGBA", d.path);
    return false;
  }
  if (frame_.width != w || frame_.height != h) frame_ = gfx::Image(w, h);
  uint8_t* planes[4] = {frame_.rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {w * 4, 0, 0, 0};
  sws_scale(d.scaler, d.decoded->data, d.decoded->linesize, 0, h, planes, strides);
  return true;
}

}  // namespace bf::video
