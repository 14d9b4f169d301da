#include "bf/render/mesh_loader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

namespace bf::gfx {
namespace {

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseFloat(std::string_view word, float& out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool ParseInt(std::string_view word, int& out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

class ObjParser {
 public:
  ObjParser(std::string_view source, const MeshLoadOptions& options) : source_(source), options_(options) {}

  Expected<MeshData> Parse(std::string_view text) {
    size_t lineStart = 0;
    int lineNumber = 0;
    while (lineStart <= text.size()) {
      size_t lineEnd = text.find('\n', lineStart);
      if (lineEnd == std::string_view::npos) lineEnd = text.size();
      ++lineNumber;
      std::string_view line = text.substr(lineStart, lineEnd - lineStart);
      if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
      if (std::string error = ParseLine(SplitWords(line), lineNumber); !error.empty()) {
        return Unexpected(fmt::format("{}:{}: {}", source_, lineNumber, error));
      }
      lineStart = lineEnd + 1;
    }
    if (mesh_.indices.empty()) return Unexpected(fmt::format("{}: no faces", source_));
    if (options_.flatShading) return mesh_.Flattened();
    if (missingNormal_) mesh_.ComputeSmoothNormals();
    if (!anyColour_) mesh_.colours.clear();
    return std::move(mesh_);
  }

 private:
  std::string ParseLine(const std::vector<std::string_view>& w, int lineNumber) {
    (void)lineNumber;
    if (w.empty()) return {};
    const std::string_view key = w[0];
    if (key == "v") return ParseVertex(w);
    if (key == "vt") return ParseVector(w, 2, "vt", [&](const float* f) { uvs_.push_back({f[0], f[1]}); });
    if (key == "vn")
      return ParseVector(w, 3, "vn", [&](const float* f) { normals_.push_back({f[0], f[1], f[2]}); });
    if (key == "f") return ParseFace(w);
    // Grouping, smoothing groups, materials and lines do not change the triangle mesh.
    if (key == "o" || key == "g" || key == "s" || key == "usemtl" || key == "mtllib" || key == "l") return {};
    return fmt::format("unknown keyword '{}'", key);
  }

  std::string ParseVertex(const std::vector<std::string_view>& w) {
    // "v x y z" or "v x y z r g b" (the vertex colour extension); anything else is ambiguous.
    if (w.size() != 4 && w.size() != 7)
      return fmt::format("'v' needs 3 or 6 numbers, found {}", w.size() - 1);
    float f[6] = {0, 0, 0, 1, 1, 1};
    static constexpr const char* kFields[6] = {"x", "y", "z", "r", "g", "b"};
    for (size_t i = 1; i < w.size(); ++i) {
      if (!ParseFloat(w[i], f[i - 1]))
        return fmt::format("field {} of 'v' is not a number: '{}'", kFields[i - 1], w[i]);
    }
    positions_.push_back({f[0], f[1], f[2]});
    colours_.push_back({f[3], f[4], f[5], 1.0f});
    if (w.size() == 7) anyColour_ = true;
    return {};
  }

  template <class Store>
  std::string ParseVector(const std::vector<std::string_view>& w, size_t count, std::string_view key,
                          Store store) {
    if (w.size() < count + 1) return fmt::format("'{}' needs {} numbers, found {}", key, count, w.size() - 1);
    float f[3] = {0, 0, 0};
    for (size_t i = 0; i < count; ++i) {
      if (!ParseFloat(w[i + 1], f[i]))
        return fmt::format("field {} of '{}' is not a number: '{}'", i + 1, key, w[i + 1]);
    }
    store(f);
    return {};
  }

  // Resolves a 1-based (or negative, relative) OBJ index; -1 when out of range.
  static int Resolve(int index, size_t count) {
    const int resolved = index > 0 ? index - 1 : int(count) + index;
    return resolved >= 0 && resolved < int(count) ? resolved : -1;
  }

  std::string ParseFace(const std::vector<std::string_view>& w) {
    if (w.size() < 4) return fmt::format("'f' needs at least 3 corners, found {}", w.size() - 1);
    std::vector<uint32_t> corners;
    for (size_t i = 1; i < w.size(); ++i) {
      int ids[3] = {0, 0, 0};  // position, uv, normal (0 = absent)
      std::string_view rest = w[i];
      for (int part = 0; part < 3 && !rest.empty(); ++part) {
        const size_t slash = rest.find('/');
        const std::string_view field = rest.substr(0, slash);
        if (!field.empty() && !ParseInt(field, ids[part]))
          return fmt::format("corner {} of 'f' is malformed: '{}'", i, w[i]);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      }
      const int p = Resolve(ids[0], positions_.size());
      if (p < 0)
        return fmt::format("corner {} of 'f' refers to vertex {}, but only {} are defined", i, ids[0],
                           positions_.size());
      const int t = ids[1] ? Resolve(ids[1], uvs_.size()) : -2;
      if (t == -1)
        return fmt::format("corner {} of 'f' refers to uv {}, but only {} are defined", i, ids[1],
                           uvs_.size());
      const int n = ids[2] ? Resolve(ids[2], normals_.size()) : -2;
      if (n == -1)
        return fmt::format("corner {} of 'f' refers to normal {}, but only {} are defined", i, ids[2],
                           normals_.size());
      corners.push_back(VertexFor(p, t, n));
    }
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
      if (options_.flipWinding) {
        mesh_.indices.insert(mesh_.indices.end(), {corners[0], corners[i + 1], corners[i]});
      } else {
        mesh_.indices.insert(mesh_.indices.end(), {corners[0], corners[i], corners[i + 1]});
      }
    }
    return {};
  }

  uint32_t VertexFor(int p, int t, int n) {
    const auto key = std::make_tuple(p, t, n);
    if (const auto it = vertices_.find(key); it != vertices_.end()) return it->second;
    const uint32_t index = uint32_t(mesh_.positions.size());
    mesh_.positions.push_back(positions_[p]);
    mesh_.colours.push_back(colours_[p]);
    mesh_.uvs.push_back(t >= 0 ? uvs_[t] : glm::vec2(0.0f));
    mesh_.normals.push_back(n >= 0 ? normals_[n] : glm::vec3(0.0f));
    if (n < 0) missingNormal_ = true;
    vertices_.emplace(key, index);
    return index;
  }

  std::string_view source_;
  MeshLoadOptions options_;
  std::vector<glm::vec3> positions_, normals_;
  std::vector<glm::vec4> colours_;
  std::vector<glm::vec2> uvs_;
  std::map<std::tuple<int, int, int>, uint32_t> vertices_;
  MeshData mesh_;
  bool missingNormal_ = false;
  bool anyColour_ = false;
};

}  // namespace

Expected<MeshData> ParseMesh(std::string_view text, std::string_view sourceName,
                             const MeshLoadOptions& options) {
  return ObjParser(sourceName, options).Parse(text);
}

Expected<MeshData> LoadMesh(const std::filesystem::path& path, const MeshLoadOptions& options) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Unexpected(fmt::format("{}: cannot open mesh file", path.string()));
  std::ostringstream text;
  text << file.rdbuf();
  return ParseMesh(text.str(), path.string(), options);
}

}  // namespace bf::gfx
