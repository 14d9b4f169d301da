/*
 * Finds when each picture of an MP4's H.264 track is shown by walking the file's nested boxes,
 * leaving the picture data unread. The reader scans the top-level headers and loads 'moov' into
 * one buffer; the helpers return views into that buffer, so it must outlive them and keep its
 * size. The track's sample tables then become sorted ticks counted from zero. Anything unexpected
 * gives nullopt, upon which the decoder's Open turns to FFmpeg.
 */
#include "mp4_times.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <span>
#include <string_view>

namespace bf::video {

namespace {

using Bytes = std::span<const uint8_t>;

// Big-endian, as MP4 stores its numbers: 00 00 02 00 gives 512. Nothing is bounds-checked here, so
// callers must first make sure that `at + 4` bytes exist.
uint32_t U32(Bytes b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}
uint64_t U64(Bytes b, size_t at) {
  return uint64_t{U32(b, at)} << 32 | U32(b, at + 4);
}

struct Box {
  std::string_view type;
  Bytes body;
};

// The boxes directly inside `b`; false when one claims more bytes than there are.
bool Children(Bytes b, std::vector<Box>& out) {
  out.clear();
  size_t at = 0;
  while (at + 8 <= b.size()) {
    uint64_t size = U32(b, at);
    size_t header = 8;
    // A size of 1 means the real size follows the type as 64 bits; 0 means the box runs to the end
    // of its parent.
    if (size == 1) {
      if (at + 16 > b.size()) return false;
      size = U64(b, at + 8);
      header = 16;
    } else if (size == 0) {
      size = b.size() - at;
    }
    // The lower bound keeps the body length from wrapping and `at` moving forward. Comparing with
    // the bytes left, rather than adding to `at`, cannot overflow on a huge 64-bit size.
    if (size < header || size > b.size() - at) return false;
    out.push_back({std::string_view(reinterpret_cast<const char*>(&b[at + 4]), 4),
                   b.subspan(at + header, size - header)});
    at += size;
  }
  // One to seven stray bytes at the end fail; an empty parent succeeds with no boxes.
  return at == b.size();
}

// The one child of type `type`; nullopt when there is none, or more than one.
std::optional<Bytes> Only(Bytes parent, std::string_view type) {
  std::vector<Box> boxes;
  if (!Children(parent, boxes)) return std::nullopt;
  std::optional<Bytes> found;
  for (const Box& box : boxes)
    if (box.type == type) {
      if (found) return std::nullopt;
      found = box.body;
    }
  return found;
}

std::optional<Bytes> Path(Bytes root, std::initializer_list<std::string_view> types) {
  std::optional<Bytes> at = root;
  for (std::string_view t : types)
    if (!(at = Only(*at, t))) return std::nullopt;
  return at;
}

}  // namespace

std::optional<Mp4Times> ReadMp4Times(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Only the index is read: the top-level boxes' headers, and the 'moov' box whole.
  std::vector<uint8_t> moov;
  std::error_code ec;
  const uint64_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  uint64_t at = 0;
  bool typed = false;
  // Every top-level box is checked up to the end of the file, so a clip with 'moov' in front but
  // its picture data cut off is still refused.
  while (at < fileSize) {
    uint8_t header[16];
    in.seekg(static_cast<std::streamoff>(at));
    if (fileSize - at < 8 || !in.read(reinterpret_cast<char*>(header), 8)) return std::nullopt;
    uint64_t size = U32(header, 0);
    uint64_t headerSize = 8;
    if (size == 1) {
      if (fileSize - at < 16 || !in.read(reinterpret_cast<char*>(header + 8), 8)) return std::nullopt;
      size = U64(header, 8);
      headerSize = 16;
    } else if (size == 0) {
      size = fileSize - at;
    }
    // A box running past the end of the file: cut short.
    if (size < headerSize || size > fileSize - at) return std::nullopt;
    const std::string_view type(reinterpret_cast<const char*>(header + 4), 4);
    if (at == 0) typed = type == "ftyp";
    if (type == "moov") {
      // The 64 MiB limit comes before the resize, so a false size cannot claim more memory than
      // that.
      if (!moov.empty() || size - headerSize > (uint64_t{64} << 20)) return std::nullopt;
      moov.resize(size - headerSize);
      if (!in.read(reinterpret_cast<char*>(moov.data()), static_cast<std::streamsize>(moov.size())))
        return std::nullopt;
    }
    at += size;
  }
  if (!typed || moov.empty()) return std::nullopt;

  std::vector<Box> tracks;
  if (!Children(moov, tracks)) return std::nullopt;
  std::optional<Bytes> video;
  for (const Box& t : tracks) {
    if (t.type != "trak") continue;
    const auto hdlr = Path(t.body, {"mdia", "hdlr"});
    if (!hdlr || hdlr->size() < 12) return std::nullopt;
    if (std::memcmp(&(*hdlr)[8], "vide", 4) != 0) continue;
    if (video) return std::nullopt;  // several pictures to choose from: FFmpeg chooses
    video = t.body;
  }
  if (!video) return std::nullopt;

  const auto mdhd = Path(*video, {"mdia", "mdhd"});
  const auto stbl = Path(*video, {"mdia", "minf", "stbl"});
  if (!mdhd || !stbl || mdhd->empty()) return std::nullopt;
  uint64_t timescale = 0, duration = 0;
  // Version 1 stores two 64-bit dates before the timescale (4 + 8 + 8 = 20), version 0 two 32-bit
  // ones (4 + 4 + 4 = 12). Any other version leaves both values zero and is refused below.
  if ((*mdhd)[0] == 1 && mdhd->size() >= 32) {
    timescale = U32(*mdhd, 20);
    duration = U64(*mdhd, 24);
  } else if ((*mdhd)[0] == 0 && mdhd->size() >= 20) {
    timescale = U32(*mdhd, 12);
    duration = U32(*mdhd, 16);
  }
  // Up to 2^53 a double holds every whole number exactly.
  if (timescale == 0 || duration == 0 || duration > (uint64_t{1} << 53)) return std::nullopt;

  Mp4Times out;
  const auto stsd = Only(*stbl, "stsd");
  if (!stsd || stsd->size() < 8 + 36 || U32(*stsd, 4) != 1) return std::nullopt;
  const std::string_view codec(reinterpret_cast<const char*>(&(*stsd)[12]), 4);
  if (codec != "avc1" && codec != "avc3") return std::nullopt;
  out.width = static_cast<int>(uint32_t{(*stsd)[8 + 32]} << 8 | (*stsd)[8 + 33]);
  out.height = static_cast<int>(uint32_t{(*stsd)[8 + 34]} << 8 | (*stsd)[8 + 35]);
  if (out.width <= 0 || out.height <= 0) return std::nullopt;

  // Decoding times from the sample durations, then each picture's offset to its presentation.
  const auto stts = Only(*stbl, "stts");
  if (!stts || stts->size() < 8) return std::nullopt;
  const uint32_t runs = U32(*stts, 4);
  if (stts->size() < 8 + uint64_t{runs} * 8) return std::nullopt;
  int64_t dts = 0;
  for (uint32_t i = 0; i < runs; ++i) {
    // A run of count 3 and delta 512 adds 0, 512 and 1024, leaving `dts` at 1536, the sum of all
    // durations.
    const uint32_t count = U32(*stts, 8 + i * 8), delta = U32(*stts, 12 + i * 8);
    if (out.times.size() + count > (size_t{1} << 24)) return std::nullopt;
    for (uint32_t k = 0; k < count; ++k, dts += delta) out.times.push_back(dts);
  }
  if (out.times.empty() || dts <= 0) return std::nullopt;
  // Only() gives nullopt for a missing box and for a repeated one alike. No 'ctts' is fine, as
  // pictures are then shown in decoding order, so its presence is tested first.
  if (std::vector<Box> kids; !Children(*stbl, kids)) {
    return std::nullopt;
  } else if (std::any_of(kids.begin(), kids.end(), [](const Box& b) { return b.type == "ctts"; })) {
    const auto ctts = Only(*stbl, "ctts");
    if (!ctts || ctts->size() < 8) return std::nullopt;
    const uint32_t n = U32(*ctts, 4);
    if (ctts->size() < 8 + uint64_t{n} * 8) return std::nullopt;
    size_t sample = 0;
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t count = U32(*ctts, 8 + i * 8);
      const auto offset = static_cast<int32_t>(U32(*ctts, 12 + i * 8));
      for (uint32_t k = 0; k < count; ++k, ++sample) {
        if (sample >= out.times.size()) return std::nullopt;
        out.times[sample] += offset;
      }
    }
    // The offsets must cover the samples exactly, neither more nor fewer.
    if (sample != out.times.size()) return std::nullopt;
  }
  // Samples are stored in decoding order. Times 0, 512, 1024 with offsets 512, 1024, 0 become 512,
  // 1536, 1024, and sorted 512, 1024, 1536, so `first` is 512.
  std::sort(out.times.begin(), out.times.end());
  const int64_t first = out.times.front();
  // An edit list may only skip the pictures' reordering delay (what encoders write), nothing else.
  if (const auto edts = Only(*video, "edts")) {
    const auto elst = Only(*edts, "elst");
    if (!elst || elst->size() < 8 || U32(*elst, 4) != 1) return std::nullopt;
    const bool wide = (*elst)[0] == 1;
    if (elst->size() < (wide ? 28u : 20u)) return std::nullopt;
    const auto mediaTime =
        wide ? static_cast<int64_t>(U64(*elst, 16)) : int64_t{static_cast<int32_t>(U32(*elst, 12))};
    // In that example only an edit starting at 512 passes; the subtraction below then gives 0,
    // 512, 1024.
    if (mediaTime != first) return std::nullopt;
  }
  for (int64_t& t : out.times) t -= first;
  out.timeBase = 1.0 / static_cast<double>(timescale);
  out.duration = static_cast<double>(duration) * out.timeBase;
  // Three pictures over 1536 ticks at a timescale of 15360 give 30 frames a second.
  out.frameRate = static_cast<double>(timescale * out.times.size()) / static_cast<double>(dts);
  return out;
}

}  // namespace bf::video
