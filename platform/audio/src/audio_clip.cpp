/*
 * Turns sound files into 16-bit interleaved samples. AudioClip::Load reads a WAV file whole
 * through LoadWav and an Ogg Vorbis file through vorbisfile. A long Ogg clip keeps only its path
 * and format, and is later read piece by piece through an OggStream or in full through
 * DecodeWhole. A file that cannot be used gives an error text naming the file, which callers log
 * or pass on. A file cut short still plays as far as it goes, with a warning.
 */
#include "bf/audio/audio_clip.h"

#include "bf/base/log.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace bf::audio {
namespace {

// Gives only the reason; callers put the file's name in front. Load overrides some of these texts
// when the file does begin as Ogg.
std::string VorbisError(int code) {
  switch (code) {
    case OV_EREAD:
      return "the file could not be read";
    case OV_ENOTVORBIS:
      return "it is not an Ogg Vorbis file";
    case OV_EVERSION:
      return "its Vorbis version is not supported";
    case OV_EBADHEADER:
      return "its Vorbis headers are damaged or cut short";
    case OV_EFAULT:
      return "the decoder failed";
    default:
      return "it cannot be decoded (code " + std::to_string(code) + ")";
  }
}

// Compares from the last character backwards, ignoring case, so "STEP.WAV" ends with ".wav". The
// length check must come first, because the walk back through `s` has no bound of its own.
bool EndsWith(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  return std::equal(tail.rbegin(), tail.rend(), s.rbegin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

std::string BaseName(const std::string& file) {
  return std::filesystem::path(file).stem().string();
}

// True when the file's last Ogg page is whole and ends the stream; false for a file cut short (a partial
// download or copy), whose complete part still plays.
bool EndsWhole(const std::string& file) {
  // Opened at the end, so that tellg gives the file's size and only the tail has to be read.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  const std::streamoff tailSize = std::min<std::streamoff>(size, 70000);  // more than the largest page
  std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
  in.seekg(size - tailSize);
  in.read(reinterpret_cast<char*>(tail.data()), tailSize);
  // Walks back from the last place where a 27-byte page header fits, so the first match is the
  // last page. `at` is unsigned: the loop leaves at 0, before the decrement could wrap.
  for (size_t at = tail.size() >= 27 ? tail.size() - 27 : 0;; --at) {
    if (std::memcmp(tail.data() + at, "OggS", 4) == 0 && at + 27 <= tail.size()) {
      // Byte 26 of the header counts the segments; their lengths follow, one byte each, and add up
      // to the body. Lengths 255, 255 and 40 give a body of 550 and a page of 27 + 3 + 550 = 580
      // bytes.
      const size_t segments = tail[at + 26];
      if (at + 27 + segments > tail.size()) return false;
      size_t body = 0;
      for (size_t i = 0; i < segments; ++i) body += tail[at + 27 + i];
      // This flag marks the stream's last page. A file cut exactly between two pages also ends in
      // a whole page, but without the flag, so both tests are needed.
      const bool endOfStream = (tail[at + 5] & 4) != 0;
      return at + 27 + segments + body == tail.size() && endOfStream;
    }
    if (at == 0) return false;
  }
}

// ---- WAV ------------------------------------------------------------------------------------------------
uint32_t U32(const unsigned char* p) {
  // Put together byte by byte, so it reads little-endian on any machine and from any alignment.
  // The top byte is widened to unsigned first, to keep the shift out of an int's sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

int16_t ToShort(float f) {
  // Clamping first keeps loud input from wrapping round: 1.7 becomes 32767, and -1 becomes -32767.
  f = std::clamp(f, -1.f, 1.f);
  return static_cast<int16_t>(std::lrint(f * 32767.f));
}

struct DecodedWav {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;
  std::string error;  // set when the file cannot be used
};

DecodedWav LoadWav(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {0, 0, {}, "sound '" + file + "': the file cannot be opened"};
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fail = [&](const std::string& why) { return DecodedWav{0, 0, {}, "sound '" + file + "': " + why}; };
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
      std::memcmp(data.data() + 8, "WAVE", 4) != 0)
    return fail("not a WAV file (no RIFF/WAVE header)");
  size_t pos = 12;
  int format = 0, channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  const unsigned char* pcm = nullptr;
  size_t pcmBytes = 0;
  while (pos + 8 <= data.size()) {
    const unsigned char* chunk = data.data() + pos;
    const size_t size = U32(chunk + 4);
    // `size` is what the chunk claims, `available` what the file really holds after the 8-byte
    // chunk header. Reads go by `available`, so a false size cannot lead past the end of `data`.
    const size_t available = std::min(size, data.size() - pos - 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields below reach to chunk + 23: the 8-byte header and 16 bytes of content.
      if (available < 16) return fail("its format chunk is cut short");
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      // The sub-format starts 24 bytes into the content, so reading its first two bytes takes 26.
      if (format == 0xFFFE && available >= 26) format = U16(chunk + 32);  // extensible: the sub-format
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = chunk + 8;
      pcmBytes = available;
      if (available < size)
        log::Warning("sound '{}' is cut short ({} of {} sample bytes); playing what is there", file,
                     available, size);
      // The search ends at the sample data, so the format chunk has to come before it; a later one
      // is not seen and the file is refused.
      break;
    }
    // Chunks are padded to an even length and the padding is not part of the size: a chunk of 5
    // bytes moves on by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  if (!haveFormat) return fail("no format chunk");
  if (!pcm) return fail("no sample data");
  if (channels < 1 || channels > 2) return fail(std::to_string(channels) + " channels (1 or 2 expected)");
  if (rate < 1000 || rate > 192000)
    return fail("sample rate " + std::to_string(rate) + " Hz is out of range");
  const bool isFloat = format == 3 && bits == 32;
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
    return fail("format " + std::to_string(format) + " with " + std::to_string(bits) +
                " bits (PCM 8/16/24/32 or float 32 expected)");
  const size_t bytes = static_cast<size_t>(bits / 8);
  // Rounds down to whole frames. Ten bytes of 16-bit stereo are 5 samples, of which 4 are kept, so
  // left and right stay paired.
  const size_t count = pcmBytes / bytes / channels * channels;
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = pcm + i * bytes;
    if (isFloat) {
      float f;
      // Copied rather than cast, as the sample may lie at an address not aligned for a float.
      std::memcpy(&f, p, 4);
      // A NaN would pass through the clamp in ToShort and has no integer value, so anything not
      // finite becomes silence.
      out[i] = ToShort(std::isfinite(f) ? f : 0.f);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 128 gives 0, 255 gives 32512 and 0
      // gives -32768.
      out[i] = static_cast<int16_t>((p[0] - 128) << 8);
    } else {
      out[i] = static_cast<int16_t>(p[bytes - 2] | (p[bytes - 1] << 8));  // the two most significant bytes
    }
  }
  if (out.empty()) return fail("it holds no sound");
  return {rate, channels, std::move(out), {}};
}

}  // namespace

// ---- clips ----------------------------------------------------------------------------------------------
std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->sampleRate_ = sampleRate;
  clip->channels_ = std::max(1, channels);
  clip->frames_ = static_cast<int64_t>(samples.size()) / clip->channels_;
  clip->samples_ = std::move(samples);
  return clip;
}

AudioClip::Loaded AudioClip::Load(const std::string& file, bool allowStreaming) {
  std::error_code ec;
  // The error_code form reports a path that cannot be examined as "no such file" instead of
  // throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return {nullptr, "sound '" + file + "': no such file"};
  if (EndsWith(file, ".wav")) {
    // WAV clips are held whole whatever their length; allowStreaming matters only to Ogg files.
    DecodedWav wav = LoadWav(file);
    if (!wav.error.empty()) return {nullptr, wav.error};
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = BaseName(file);
    clip->file_ = file;
    clip->sampleRate_ = wav.rate;
    clip->channels_ = wav.channels;
    clip->frames_ = static_cast<int64_t>(wav.samples.size()) / wav.channels;
    clip->samples_ = std::move(wav.samples);
    return {clip, {}};
  }
  OggVorbis_File vf;
  if (const int rc = ov_fopen(file.c_str(), &vf); rc != 0) {
    // An Ogg file whose headers do not all decode was most likely cut short.
    char magic[4] = {};
    std::ifstream(file, std::ios::binary).read(magic, 4);
    const bool ogg = std::memcmp(magic, "OggS", 4) == 0;
    return {nullptr, "sound '" + file + "': " +
                         (ogg && (rc == OV_ENOTVORBIS || rc == OV_EBADHEADER || rc == OV_EREAD)
                              ? std::string("its Vorbis headers are damaged or cut short")
                              : VorbisError(rc))};
  }
  const vorbis_info* info = ov_info(&vf, -1);
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = BaseName(file);
  clip->file_ = file;
  clip->sampleRate_ = info ? static_cast<int>(info->rate) : 0;
  clip->channels_ = info ? info->channels : 0;
  if (clip->channels_ < 1 || clip->channels_ > 2 || clip->sampleRate_ < 1000) {
    // Once ov_fopen has succeeded, `vf` owns the open file, so every way out from here on has to
    // clear it.
    ov_clear(&vf);
    return {nullptr, "sound '" + file + "': " + std::to_string(clip->channels_) + " channels at " +
                         std::to_string(clip->sampleRate_) + " Hz (mono or stereo expected)"};
  }
  if (!EndsWhole(file)) log::Warning("sound '{}' is cut short; playing what is there", file);
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  // ov_pcm_total gives a negative code when it cannot tell the length; that counts as 0 here and
  // is corrected after decoding.
  clip->frames_ = std::max<int64_t>(0, total);
  if (allowStreaming && clip->length() > kStreamAbove) {
    // Nothing is decoded: `samples_` stays empty, and users must check streamed() before they
    // reach for samples.
    clip->streamed_ = true;
    ov_clear(&vf);
    return {clip, {}};
  }
  std::vector<int16_t>& out = clip->samples_;
  out.reserve(static_cast<size_t>(clip->frames_ * clip->channels_));
  char buffer[16384];
  int section = 0;
  for (;;) {
    // Asks for little-endian, 16-bit, signed samples. The result is a count of bytes, 0 at the end
    // and negative on an error.
    const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: skip it, keep decoding
    if (got <= 0) {
      if (got < 0)
        log::Warning("sound '{}': decoding stopped early ({})", file, VorbisError(static_cast<int>(got)));
      break;
    }
    const size_t n = static_cast<size_t>(got) / 2;
    const size_t at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, buffer, n * 2);
  }
  ov_clear(&vf);
  // Counts what was really decoded, which can be less than the announced total when the file has
  // gaps or is cut short.
  clip->frames_ = static_cast<int64_t>(out.size()) / clip->channels_;
  if (clip->frames_ == 0) return {nullptr, "sound '" + file + "': it holds no sound"};
  return {clip, {}};
}

std::shared_ptr<const AudioClip> AudioClip::DecodeWhole() const {
  // A clip already held whole is its own answer.
  if (!streamed_) return shared_from_this();
  // `whole_` does not own the decoded copy: it is shared while somebody holds it, and decoded
  // again after the last holder lets go.
  if (auto whole = whole_.lock()) return whole;
  Loaded loaded = Load(file_, false);
  if (!loaded.clip) {
    log::Error("{}", loaded.error);
    return nullptr;
  }
  whole_ = loaded.clip;
  return loaded.clip;
}

// ---- streams --------------------------------------------------------------------------------------------
struct OggStream::Impl {
  OggVorbis_File vf{};
  // Set only after ov_fopen succeeds, since the destructor must not clear a file that never
  // opened.
  bool open = false;
  std::string file;
  ~Impl() {
    if (open) ov_clear(&vf);
  }
};

// Defined here because destroying the Impl needs its full type.
OggStream::~OggStream() = default;

std::unique_ptr<OggStream> OggStream::Open(const std::string& file, std::string& error) {
  std::unique_ptr<OggStream> s(new OggStream());
  s->impl_ = std::make_unique<Impl>();
  s->impl_->file = file;
  if (const int rc = ov_fopen(file.c_str(), &s->impl_->vf); rc != 0) {
    error = "sound '" + file + "': " + VorbisError(rc);
    return nullptr;
  }
  // From here on the destructor closes the file, also when the channel check below returns early.
  s->impl_->open = true;
  const vorbis_info* info = ov_info(&s->impl_->vf, -1);
  s->rate_ = info ? static_cast<int>(info->rate) : 0;
  s->channels_ = info ? info->channels : 0;
  if (s->channels_ < 1 || s->channels_ > 2) {
    error = "sound '" + file + "': " + std::to_string(s->channels_) + " channels (mono or stereo expected)";
    return nullptr;
  }
  return s;
}

int64_t OggStream::Read(int64_t frames, std::vector<int16_t>& out) {
  // Sized for the full request first and trimmed at the end. ov_read often returns less than
  // asked, so the loop goes on until the request is filled; a short result means the stream ended
  // or failed.
  const size_t want = static_cast<size_t>(frames * channels_);
  out.resize(want);
  size_t have = 0;
  int section = 0;
  while (have < want) {
    const long got = ov_read(&impl_->vf, reinterpret_cast<char*>(out.data() + have),
                             static_cast<int>(std::min<size_t>((want - have) * 2, 65536)), 0, 2, 1, &section);
    if (got == OV_HOLE) continue;
    if (got <= 0) break;
    have += static_cast<size_t>(got) / 2;
  }
  out.resize(have);
  // Returns frames, not samples: 16384 stereo samples are 8192 frames.
  return static_cast<int64_t>(have) / channels_;
}

bool OggStream::Rewind() {
  return ov_pcm_seek(&impl_->vf, 0) == 0;
}

}  // namespace bf::audio
