#pragma once
// A sound clip: 16-bit PCM, mono or stereo, decoded from an Ogg Vorbis or a WAV file. Short clips are
// decoded whole when loaded; long ones (music) are streamed: they keep only their file name and facts,
// and each playing source decodes its own stream a fraction of a second ahead.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bf::audio {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  // Clips longer than this (seconds) stream instead of sitting decoded in memory.
  static constexpr double kStreamAbove = 12.0;

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Length in sample frames (one frame holds a sample per channel).
  int64_t frames() const { return frames_; }
  double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
  bool streamed() const { return streamed_; }
  // Interleaved samples of a decoded clip; empty for a streamed one (see DecodeWhole).
  const std::vector<int16_t>& samples() const { return samples_; }

  // Reads a clip. An error names the file and what is wrong with it; no clip then.
  struct Loaded {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
  };
  // `allowStreaming` false decodes even a long Ogg file whole.
  static Loaded Load(const std::string& file, bool allowStreaming = true);
  // A clip made in memory (tests, generated sounds).
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                      std::vector<int16_t> samples);
  // The whole clip decoded (for a streamed clip played as a one-shot); itself when already decoded.
  std::shared_ptr<const AudioClip> DecodeWhole() const;

 private:
  std::string name_;
  std::string file_;
  int sampleRate_ = 0;
  int channels_ = 0;
  int64_t frames_ = 0;
  bool streamed_ = false;
  std::vector<int16_t> samples_;
  mutable std::weak_ptr<const AudioClip> whole_;
};

// A pull decoder over an Ogg Vorbis file, for streaming. Fills 16-bit interleaved samples.
class OggStream {
 public:
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Opens `file`; nullptr with `error` set when it cannot be read as Ogg Vorbis.
  static std::unique_ptr<OggStream> Open(const std::string& file, std::string& error);
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  // Up to `frames` frames into `out` (resized); fewer only at the end of the stream (0 at its end).
  // A damaged stretch ends the stream early rather than returning noise.
  int64_t Read(int64_t frames, std::vector<int16_t>& out);
  // Back to the first frame (looping).
  bool Rewind();

 private:
  OggStream() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int rate_ = 0;
  int channels_ = 0;
};

}  // namespace bf::audio
