#include "bf/video/video_decoder.h"

#include "../mp4_times.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/imgutils.h>
#include <libavutil/version.h>
#include <libswscale/swscale.h>
#include <libswscale/version.h>
}

#include <dlfcn.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <vector>

namespace bf::video {

namespace {

// FFmpeg's libraries, loaded when a clip first needs them: linked in, they and what they depend on
// (tens of libraries) would be mapped into every run, even the ones that never decode a picture.
#define BF_FFMPEG_FUNCTIONS(X)              \
  X(avutil, av_strerror)                    \
  X(avutil, av_log_set_level)               \
  X(avutil, av_frame_alloc)                 \
  X(avutil, av_frame_free)                  \
  X(avutil, av_frame_unref)                 \
  X(avcodec, avcodec_alloc_context3)        \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_open2)                 \
  X(avcodec, avcodec_free_context)          \
  X(avcodec, avcodec_send_packet)           \
  X(avcodec, avcodec_receive_frame)         \
  X(avcodec, av_packet_alloc)               \
  X(avcodec, av_packet_free)                \
  X(avcodec, av_packet_unref)               \
  X(avformat, avformat_open_input)          \
  X(avformat, avformat_find_stream_info)    \
  X(avformat, avformat_close_input)         \
  X(avformat, av_find_best_stream)          \
  X(avformat, av_read_frame)                \
  X(swscale, sws_getCachedContext)          \
  X(swscale, sws_scale)                     \
  X(swscale, sws_freeContext)

#define BF_STRINGIFY2(x) #x
#define BF_STRINGIFY(x) BF_STRINGIFY2(x)

struct Ffmpeg {
// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` is the member's name, which takes no parentheses
#define BF_FFMPEG_MEMBER(lib, name) decltype(&::name) name = nullptr;
  BF_FFMPEG_FUNCTIONS(BF_FFMPEG_MEMBER)
#undef BF_FFMPEG_MEMBER
};

// The loaded functions, or nullptr with `why` set when the libraries are missing.
const Ffmpeg* LoadFfmpeg(std::string& why) {
  static Ffmpeg ff;
  static std::string error;
  static std::once_flag once;
  std::call_once(once, [] {
    // The versions built against: another major version has another interface.
    struct Lib {
      std::string_view key;
      const char* soname;
      void* handle;
    };
    Lib libs[] = {{"avutil", "libavutil.so." BF_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), nullptr},
                  {"swscale", "libswscale.so." BF_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), nullptr},
                  {"avcodec", "libavcodec.so." BF_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), nullptr},
                  {"avformat", "libavformat.so." BF_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), nullptr}};
    for (Lib& lib : libs) {
      // Kept loaded for the rest of the run: FFmpeg does not expect to be unloaded.
      lib.handle = dlopen(lib.soname, RTLD_NOW | RTLD_LOCAL);
      if (!lib.handle) {
        const char* detail = dlerror();
        error = fmt::format("FFmpeg's {} cannot be loaded ({})", lib.soname, detail ? detail : "not found");
        return;
      }
    }
    auto symbol = [&libs](std::string_view key, const char* name) -> void* {
      for (const Lib& lib : libs)
        if (lib.key == key) return dlsym(lib.handle, name);
      return nullptr;
    };
#define BF_FFMPEG_LOAD(lib, name)                                     \
  ff.name = reinterpret_cast<decltype(ff.name)>(symbol(#lib, #name)); \
  if (!ff.name) {                                                     \
    error = fmt::format("FFmpeg's lib{} has no {}", #lib, #name);     \
    return;                                                           \
  }
    BF_FFMPEG_FUNCTIONS(BF_FFMPEG_LOAD)
#undef BF_FFMPEG_LOAD
  });
  why = error;
  return error.empty() ? &ff : nullptr;
}

std::string AvError(const Ffmpeg& ff, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  ff.av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

struct VideoDecoder::Impl {
  const Ffmpeg* ff = nullptr;  // null when timed from the file's index alone
  std::string path;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* decoded = nullptr;
  int stream = -1;
  int width = 0;
  int height = 0;
  double duration = 0.0;
  double frameRate = 30.0;
  double timeBase = 0.0;
  int64_t startPts = 0;
  bool inputEnded = false;  // no more packets: the decoder has been told to flush
  // TimesOnly: the stream's packet timestamps in presentation order, and the next to hand out.
  bool timesOnly = false;
  std::vector<int64_t> times;
  size_t nextTime = 0;

  // Reads every packet of the stream without decoding any. A read error is the end of the data, as
  // when decoding (a file cut short plays up to where it was cut).
  void ReadTimes() {
    while (ff->av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == stream && !(packet->flags & AV_PKT_FLAG_CORRUPT))
        times.push_back(packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts);
      ff->av_packet_unref(packet);
    }
    // Packets come in decoding order; pictures come out in presentation order. Packets without any
    // timestamp keep their place at the end (spaced by the stated rate when handed out).
    const auto untimed =
        std::stable_partition(times.begin(), times.end(), [](int64_t t) { return t != AV_NOPTS_VALUE; });
    std::sort(times.begin(), untimed);
  }

  ~Impl() {
    if (!ff) return;
    ff->sws_freeContext(scaler);
    ff->av_frame_free(&decoded);
    ff->av_packet_free(&packet);
    ff->avcodec_free_context(&codec);
    ff->avformat_close_input(&format);
  }
};

Expected<std::unique_ptr<VideoDecoder>> VideoDecoder::Open(const std::filesystem::path& path,
                                                           Content content) {
  const std::string name = path.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Unexpected(fmt::format("{}: no such file", name));
  auto impl = std::make_unique<Impl>();
  impl->path = name;
  if (content == Content::TimesOnly) {
    if (std::optional<Mp4Times> index = ReadMp4Times(path)) {
      impl->timesOnly = true;
      impl->width = index->width;
      impl->height = index->height;
      impl->duration = index->duration;
      impl->frameRate = index->frameRate;
      impl->timeBase = index->timeBase;
      impl->times = std::move(index->times);
      return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
    }
  }
  std::string why;
  const Ffmpeg* loaded = LoadFfmpeg(why);
  if (!loaded) return Unexpected(fmt::format("{}: cannot be played: {}", name, why));
  const Ffmpeg& ff = *loaded;
  impl->ff = loaded;
  // FFmpeg would print its own view of a damaged file on stderr; the error returned here says it once.
  ff.av_log_set_level(AV_LOG_QUIET);
  if (const int rc = ff.avformat_open_input(&impl->format, name.c_str(), nullptr, nullptr); rc < 0)
    return Unexpected(fmt::format("{}: not a video file FFmpeg can read ({})", name, AvError(ff, rc)));
  if (const int rc = ff.avformat_find_stream_info(impl->format, nullptr); rc < 0)
    return Unexpected(fmt::format("{}: its streams cannot be read ({})", name, AvError(ff, rc)));
  const AVCodec* decoder = nullptr;
  impl->stream = ff.av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (impl->stream < 0) return Unexpected(fmt::format("{}: holds no video stream", name));
  if (!decoder) return Unexpected(fmt::format("{}: no decoder for its video codec", name));
  AVStream* stream = impl->format->streams[impl->stream];
  impl->timeBase = av_q2d(stream->time_base);
  impl->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
    impl->duration = static_cast<double>(stream->duration) * impl->timeBase;
  else if (impl->format->duration > 0)
    impl->duration = static_cast<double>(impl->format->duration) / AV_TIME_BASE;
  const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) impl->frameRate = av_q2d(rate);
  impl->packet = ff.av_packet_alloc();
  if (content == Content::TimesOnly) {
    impl->timesOnly = true;
    impl->width = stream->codecpar->width;
    impl->height = stream->codecpar->height;
    if (impl->width <= 0 || impl->height <= 0)
      return Unexpected(fmt::format("{}: the video stream has no picture size", name));
    impl->ReadTimes();
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
  }
  impl->codec = ff.avcodec_alloc_context3(decoder);
  if (!impl->codec || ff.avcodec_parameters_to_context(impl->codec, stream->codecpar) < 0)
    return Unexpected(fmt::format("{}: cannot set up the {} decoder", name, decoder->name));
  // One thread: frames come out in the order they go in, with no delay to drain at the end.
  impl->codec->thread_count = 1;
  if (const int rc = ff.avcodec_open2(impl->codec, decoder, nullptr); rc < 0)
    return Unexpected(
        fmt::format("{}: cannot open the {} decoder ({})", name, decoder->name, AvError(ff, rc)));
  if (impl->codec->width <= 0 || impl->codec->height <= 0)
    return Unexpected(fmt::format("{}: the video stream has no picture size", name));
  impl->width = impl->codec->width;
  impl->height = impl->codec->height;
  impl->decoded = ff.av_frame_alloc();
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const {
  return impl_->width;
}
int VideoDecoder::height() const {
  return impl_->height;
}

double VideoDecoder::duration() const {
  return impl_->duration;
}

double VideoDecoder::frameRate() const {
  return impl_->frameRate;
}

VideoDecoder::Step VideoDecoder::DecodeNext() {
  Impl& d = *impl_;
  if (d.timesOnly) {
    if (d.nextTime < d.times.size()) {
      const int64_t pts = d.times[d.nextTime++];
      frameTime_ = pts == AV_NOPTS_VALUE ? framesDecoded_ / frameRate()
                                         : static_cast<double>(pts - d.startPts) * d.timeBase;
      ++framesDecoded_;
      return Step::Frame;
    }
    if (framesDecoded_ > 0) return Step::End;
    error_ = fmt::format("{}: not a single picture could be decoded", d.path);
    return Step::Error;
  }
  const Ffmpeg& ff = *d.ff;
  for (;;) {
    const int got = ff.avcodec_receive_frame(d.codec, d.decoded);
    if (got == 0) {
      if (!Convert()) return Step::Error;
      const int64_t pts = d.decoded->best_effort_timestamp;
      // Without timestamps the frames are spaced by the stated rate.
      frameTime_ = pts == AV_NOPTS_VALUE ? framesDecoded_ / frameRate()
                                         : static_cast<double>(pts - d.startPts) * d.timeBase;
      ++framesDecoded_;
      ff.av_frame_unref(d.decoded);
      return Step::Frame;
    }
    if (got == AVERROR_EOF) {
      if (framesDecoded_ > 0) return Step::End;
      error_ = fmt::format("{}: not a single picture could be decoded", d.path);
      return Step::Error;
    }
    if (got != AVERROR(EAGAIN)) {
      error_ = fmt::format("{}: decoding failed ({})", d.path, AvError(ff, got));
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
    const int read = ff.av_read_frame(d.format, d.packet);
    if (read < 0) {
      d.inputEnded = true;
      ff.avcodec_send_packet(d.codec, nullptr);
      continue;
    }
    if (d.packet->stream_index == d.stream) {
      // A damaged packet is dropped; the decoder picks up again at the next one it can read.
      ff.avcodec_send_packet(d.codec, d.packet);
    }
    ff.av_packet_unref(d.packet);
  }
}

bool VideoDecoder::Convert() {
  Impl& d = *impl_;
  const int w = d.decoded->width, h = d.decoded->height;
  if (w <= 0 || h <= 0) {
    error_ = fmt::format("{}: a decoded picture has no size", d.path);
    return false;
  }
  d.scaler = d.ff->sws_getCachedContext(d.scaler, w, h, static_cast<AVPixelFormat>(d.decoded->format), w, h,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d.scaler) {
    error_ = fmt::format("{}: its pixel format cannot be converted to RGBA", d.path);
    return false;
  }
  if (frame_.width != w || frame_.height != h) frame_ = gfx::Image(w, h);
  uint8_t* planes[4] = {frame_.rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {w * 4, 0, 0, 0};
  d.ff->sws_scale(d.scaler, d.decoded->data, d.decoded->linesize, 0, h, planes, strides);
  return true;
}

}  // namespace bf::video
