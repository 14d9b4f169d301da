#pragma once
// The frame times of an MP4 file's video track, read from its index alone: no FFmpeg, no decoding.
// A run that shows no pictures times its clips with this and never loads FFmpeg's libraries (with
// their dependencies, tens of megabytes mapped into the process).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace bf::video {

struct Mp4Times {
  int width = 0;
  int height = 0;
  double duration = 0.0;   // seconds, as the track's header states
  double frameRate = 0.0;  // frames over the sum of their durations
  double timeBase = 0.0;   // seconds per tick of `times`
  // Presentation times in ticks from the first picture's, in presentation order.
  std::vector<int64_t> times;
};

// nullopt unless the file is a whole, plain MP4 with one H.264 video track whose index says all of
// the above (cut short, edited, several video tracks, another codec...): FFmpeg reads those.
std::optional<Mp4Times> ReadMp4Times(const std::filesystem::path& path);

}  // namespace bf::video
