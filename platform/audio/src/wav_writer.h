#pragma once
// Writes 16-bit stereo PCM to a WAV file as it comes. The header's sizes are brought up to date every
// second of sound and when the writer closes, so a run that ends abruptly still leaves a readable file.
#include <cstdint>
#include <cstdio>
#include <string>

namespace bf::audio {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates or truncates `file`; false with `error` when it cannot be written.
  bool Open(const std::string& file, int sampleRate, std::string& error);
  // Appends interleaved stereo frames (floats in -1..1; beyond is clipped, no dither).
  void Append(const float* samples, int frames);
  void Close();
  bool isOpen() const { return file_ != nullptr; }

 private:
  void WriteHeader();
  std::FILE* file_ = nullptr;
  int rate_ = 0;
  uint64_t frames_ = 0;
  uint64_t framesAtHeader_ = 0;
};

}  // namespace bf::audio
