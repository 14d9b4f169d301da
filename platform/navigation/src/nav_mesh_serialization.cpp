// The baked-mesh byte format: a small header of our own (magic, format version, build settings, tile size,
// checksum) followed by the Detour tile exactly as Detour lays it out in memory.
#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "bf/navigation/nav_mesh.h"
#include "nav_mesh_impl.h"
#include "nav_tile_validation.h"

namespace bf::nav {
namespace {

// Detour's tile is its in-memory layout, so the format is only portable between little-endian machines.
static_assert(std::endian::native == std::endian::little, "the baked navmesh format is little-endian");

constexpr char kMagic[4] = {'B', 'F', 'N', 'V'};
constexpr uint32_t kFormatVersion = 1;

// FNV-1a: cheap, and enough to notice a truncated or damaged asset before its counts are trusted.
uint32_t Checksum(std::span<const uint8_t> bytes) {
  uint32_t hash = 2166136261u;
  for (uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
  return hash;
}

class ByteWriter {
 public:
  template <typename T>
  void Put(const T& value) {
    const auto* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
  }
  void PutBytes(const uint8_t* data, size_t size) { bytes_.insert(bytes_.end(), data, data + size); }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // Reads the next value into `out`; false when fewer than sizeof(T) bytes are left.
  template <typename T>
  bool Get(T& out) {
    if (bytes_.size() - offset_ < sizeof(T)) return false;
    std::memcpy(&out, bytes_.data() + offset_, sizeof(T));
    offset_ += sizeof(T);
    return true;
  }
  std::span<const uint8_t> Rest() const { return bytes_.subspan(offset_); }
  size_t offset() const { return offset_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

// Every settings field in file order, so that writing and reading cannot drift apart.
template <typename Settings, typename Visit>
void ForEachSetting(Settings& s, Visit&& visit) {
  visit("cellSize", s.cellSize);
  visit("cellHeight", s.cellHeight);
  visit("agentRadius", s.agentRadius);
  visit("agentHeight", s.agentHeight);
  visit("agentMaxClimb", s.agentMaxClimb);
  visit("agentMaxSlopeDegrees", s.agentMaxSlopeDegrees);
  visit("minRegionArea", s.minRegionArea);
  visit("mergeRegionArea", s.mergeRegionArea);
  visit("maxEdgeLength", s.maxEdgeLength);
  visit("maxEdgeError", s.maxEdgeError);
  visit("maxVertsPerPolygon", s.maxVertsPerPolygon);
  visit("detailSampleDistance", s.detailSampleDistance);
  visit("detailSampleMaxError", s.detailSampleMaxError);
}

}  // namespace

std::vector<uint8_t> NavMesh::Save() const {
  const dtMeshTile& tile = impl_->Tile();
  const std::span<const uint8_t> tileBytes(tile.data, static_cast<size_t>(tile.dataSize));
  ByteWriter out;
  out.PutBytes(reinterpret_cast<const uint8_t*>(kMagic), sizeof(kMagic));
  out.Put(kFormatVersion);
  ForEachSetting(impl_->settings, [&](const char*, const auto& value) { out.Put(value); });
  out.Put(static_cast<uint32_t>(tileBytes.size()));
  out.Put(Checksum(tileBytes));
  out.PutBytes(tileBytes.data(), tileBytes.size());
  return out.Take();
}

Expected<NavMesh> NavMesh::Load(std::span<const uint8_t> bytes, std::string_view sourceName) {
  auto fail = [&](const std::string& why) { return Unexpected(fmt::format("{}: {}", sourceName, why)); };
  ByteReader in(bytes);
  char magic[4] = {};
  if (!in.Get(magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0)
    return fail("not a baked navmesh (bad magic)");
  uint32_t version = 0;
  if (!in.Get(version)) return fail("truncated at field 'version'");
  if (version != kFormatVersion) {
    return fail(fmt::format("field 'version' = {}, this build reads version {}", version, kFormatVersion));
  }
  NavMeshBuildSettings settings;
  const char* missing = nullptr;
  ForEachSetting(settings, [&](const char* name, auto& value) {
    if (!missing && !in.Get(value)) missing = name;
  });
  if (missing) return fail(fmt::format("truncated at settings field '{}'", missing));
  if (auto bad = Validate(settings)) return fail(*bad);
  uint32_t tileSize = 0;
  uint32_t checksum = 0;
  if (!in.Get(tileSize)) return fail("truncated at field 'tileSize'");
  if (!in.Get(checksum)) return fail("truncated at field 'checksum'");
  const std::span<const uint8_t> tileBytes = in.Rest();
  if (tileBytes.size() != tileSize) {
    return fail(fmt::format("field 'tileSize' = {} but {} bytes follow at offset {}", tileSize,
                            tileBytes.size(), in.offset()));
  }
  if (tileSize == 0 || tileSize > static_cast<uint32_t>(INT32_MAX)) {
    return fail(fmt::format("field 'tileSize' = {} is out of range", tileSize));
  }
  if (Checksum(tileBytes) != checksum)
    return fail("field 'checksum' does not match the tile data (damaged file)");

  // Detour reads the tile in place, so it needs its own aligned copy, allocated the way it frees it.
  DetourData data(static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM)));
  if (!data) return fail("out of memory for the tile");
  std::memcpy(data.get(), tileBytes.data(), tileSize);
  const int size = static_cast<int>(tileSize);
  if (auto bad = ValidateTile(data.get(), size)) return fail(*bad);
  auto impl = Impl::Create(std::move(data), size, settings);
  if (!impl) return fail("Detour refused the tile");
  return NavMesh(std::move(impl));
}

}  // namespace bf::nav
