/*
 * Turns float stereo into 16-bit samples behind a 44-byte header. Open writes the header with
 * sizes of zero to hold its place, Append adds samples after it, and WriteHeader goes back to fill
 * in the sizes reached so far.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace bf::audio {
namespace {
void Put32(unsigned char* p, uint32_t v) {
  // Lowest byte first, as WAV requires, whatever the machine's own order: 44100 becomes 44 AC 00
  // 00.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
}  // namespace

bool WavWriter::Open(const std::string& file, int sampleRate, std::string& error) {
  Close();
  file_ = std::fopen(file.c_str(), "wb");
  if (!file_) {
    error = "cannot write the sound capture '" + file + "': " + std::strerror(errno);
    return false;
  }
  rate_ = sampleRate;
  frames_ = framesAtHeader_ = 0;
  WriteHeader();
  return true;
}

namespace {
// The header's four-character codes, without their terminating zero.
template <size_t N>
void PutTag(unsigned char* at, const char (&tag)[N]) {
  std::copy_n(tag, N - 1, at);
}
}  // namespace

void WavWriter::WriteHeader() {
  // A capture longer than the format can say (about 6 hours) keeps its first part readable.
  const uint32_t dataBytes = static_cast<uint32_t>(std::min<uint64_t>(frames_ * 4, 0xFFFFFFF0u - 36));
  unsigned char h[44];
  PutTag(h, "RIFF");
  Put32(h + 4, 36 + dataBytes);
  PutTag(h + 8, "WAVEfmt ");
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, 2);  // stereo
  Put32(h + 24, static_cast<uint32_t>(rate_));
  Put32(h + 28, static_cast<uint32_t>(rate_ * 4));
  Put16(h + 32, 4);
  Put16(h + 34, 16);
  PutTag(h + 36, "data");
  Put32(h + 40, dataBytes);
  const long at = std::ftell(file_);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, file_);
  // Returns to the end so that the next samples do not overwrite earlier ones. On the first call
  // the position was 0, and the write itself leaves it just behind the header.
  if (at > 0) std::fseek(file_, at, SEEK_SET);
  framesAtHeader_ = frames_;
}

void WavWriter::Append(const float* samples, int frames) {
  if (!file_ || frames <= 0) return;
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  for (size_t i = 0; i < out.size(); ++i) {
    // A sample that is not finite becomes silence, as it has no integer value to round to.
    const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
    const long v = std::lrint(s * 32767.f);
    out[i] = static_cast<int16_t>(v);
  }
  std::fwrite(out.data(), 2, out.size(), file_);
  frames_ += static_cast<uint64_t>(frames);
  if (frames_ - framesAtHeader_ >= static_cast<uint64_t>(rate_)) {
    WriteHeader();
    // Hands header and samples to the system, so that they outlast a crash of the program.
    std::fflush(file_);
  }
}

void WavWriter::Close() {
  if (!file_) return;
  WriteHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace bf::audio
