/*
 * Turns OBJ text into flat lists of positions, colours, uvs, normals and triangle corners in one
 * pass from top to bottom. ReadObjFile loads the text and ParseObj hands it to a new ObjParser,
 * which cuts it into lines, strips comments and sends the words to a handler chosen by keyword.
 * Handlers append to the shared data_ and return an error text, and the first non-empty one ends
 * the parse with its line number.
 */
#include "bf/mesh/obj_reader.h"

#include "bf/base/input_file.h"
#include "bf/base/parse_number.h"

#include <fmt/format.h>

#include <charconv>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace bf::mesh {
namespace {

// The words are views into `line`, so they last only as long as the text behind it. Treating '\r'
// as a blank lets files with CRLF line ends parse like the rest.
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

// The number must fill the whole word, so "1.5x" fails, and infinities and NaN are refused too.
bool ParseFloat(std::string_view word, float& out) {
  const auto [end, ec] = bf::ParseNumber(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool ParseInt(std::string_view word, int& out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

// A 1-based (or negative, counted from the end) OBJ index made 0-based; -1 when out of range.
int Resolve(int index, size_t count) {
  // With 8 entries, 3 gives 2, -1 gives 7, and -9 gives -1 as out of range. An index of 0 becomes
  // 8, which is past the end, so it also gives -1.
  const long resolved = index > 0 ? long(index) - 1 : long(count) + index;
  return resolved >= 0 && resolved < long(count) ? int(resolved) : -1;
}

class ObjParser {
 public:
  Expected<ObjData> Parse(std::string_view text, std::string_view source) {
    size_t lineStart = 0;
    int lineNumber = 0;
    // The <= admits one last empty line when the text is empty or ends in a newline. After the
    // final line lineStart is size + 1, which ends the loop.
    while (lineStart <= text.size()) {
      size_t lineEnd = text.find('\n', lineStart);
      if (lineEnd == std::string_view::npos) lineEnd = text.size();
      ++lineNumber;
      std::string_view line = text.substr(lineStart, lineEnd - lineStart);
      if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
      if (std::string error = ParseLine(SplitWords(line)); !error.empty())
        return Unexpected(fmt::format("{}:{}: {}", source, lineNumber, error));
      lineStart = lineEnd + 1;
    }
    if (data_.triangles.empty()) return Unexpected(fmt::format("{}: no faces", source));
    // This empties data_, so a parser serves for one Parse call; ParseObj makes a new one each
    // time.
    return std::move(data_);
  }

 private:
  // An empty string means the line was accepted; anything else is the error message.
  std::string ParseLine(const std::vector<std::string_view>& w) {
    if (w.empty()) return {};
    const std::string_view key = w[0];
    if (key == "v") return ParseVertex(w);
    if (key == "vt")
      return ParseVector(w, 2, "vt", [&](const float* f) { data_.uvs.push_back({f[0], f[1]}); });
    if (key == "vn")
      return ParseVector(w, 3, "vn", [&](const float* f) { data_.normals.push_back({f[0], f[1], f[2]}); });
    if (key == "f") return ParseFace(w);
    // Grouping, smoothing groups, materials and lines do not change the triangles.
    if (key == "o" || key == "g" || key == "s" || key == "usemtl" || key == "mtllib" || key == "l") return {};
    return fmt::format("unknown keyword '{}'", key);
  }

  std::string ParseVertex(const std::vector<std::string_view>& w) {
    // "v x y z" or "v x y z r g b" (the vertex colour extension); anything else is ambiguous.
    if (w.size() != 4 && w.size() != 7)
      return fmt::format("'v' needs 3 or 6 numbers, found {}", w.size() - 1);
    // The last three default to white, so a vertex without a colour still gets one and colours
    // stays as long as positions.
    float f[6] = {0, 0, 0, 1, 1, 1};
    static constexpr const char* kFields[6] = {"x", "y", "z", "r", "g", "b"};
    for (size_t i = 1; i < w.size(); ++i) {
      if (!ParseFloat(w[i], f[i - 1]))
        return fmt::format("field {} of 'v' is not a number: '{}'", kFields[i - 1], w[i]);
    }
    data_.positions.push_back({f[0], f[1], f[2]});
    data_.colours.push_back({f[3], f[4], f[5], 1.0f});
    // One coloured vertex is enough to set this; plain vertices in the same file stay white.
    if (w.size() == 7) data_.hasColours = true;
    return {};
  }

  template <class Store>
  static std::string ParseVector(const std::vector<std::string_view>& w, size_t count, std::string_view key,
                                 Store store) {
    // Extra numbers are allowed and ignored: "vt 0.5 0.5 0" stores just the first two.
    if (w.size() < count + 1) return fmt::format("'{}' needs {} numbers, found {}", key, count, w.size() - 1);
    float f[3] = {0, 0, 0};
    for (size_t i = 0; i < count; ++i) {
      if (!ParseFloat(w[i + 1], f[i]))
        return fmt::format("field {} of '{}' is not a number: '{}'", i + 1, key, w[i + 1]);
    }
    // Runs only after all the numbers have parsed, so a bad line stores nothing.
    store(f);
    return {};
  }

  std::string ParseFace(const std::vector<std::string_view>& w) {
    if (w.size() < 4) return fmt::format("'f' needs at least 3 corners, found {}", w.size() - 1);
    // Corners are gathered here first, so a face with one bad corner adds no triangles.
    std::vector<ObjCorner> corners;
    for (size_t i = 1; i < w.size(); ++i) {
      // For "5//7" the first pass reads 5, the second finds an empty field and leaves the uv at 0,
      // and the third reads 7.
      int ids[3] = {0, 0, 0};  // position, uv, normal as written (0 = absent)
      std::string_view rest = w[i];
      for (int part = 0; part < 3 && !rest.empty(); ++part) {
        const size_t slash = rest.find('/');
        const std::string_view field = rest.substr(0, slash);
        if (!field.empty() && !ParseInt(field, ids[part]))
          return fmt::format("corner {} of 'f' is malformed: '{}'", i, w[i]);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      }
      ObjCorner corner;
      // The count is of vertices defined so far, so a face cannot name a later one, and -1 means
      // the latest above this line. A missing position is still 0 here and fails as out of range.
      corner.position = Resolve(ids[0], data_.positions.size());
      if (corner.position < 0)
        return fmt::format("corner {} of 'f' refers to vertex {}, but only {} are defined", i, ids[0],
                           data_.positions.size());
      // A uv that is absent or written as 0 skips Resolve and keeps the corner's default of -1.
      if (ids[1] != 0 && (corner.uv = Resolve(ids[1], data_.uvs.size())) < 0)
        return fmt::format("corner {} of 'f' refers to uv {}, but only {} are defined", i, ids[1],
                           data_.uvs.size());
      if (ids[2] != 0 && (corner.normal = Resolve(ids[2], data_.normals.size())) < 0)
        return fmt::format("corner {} of 'f' refers to normal {}, but only {} are defined", i, ids[2],
                           data_.normals.size());
      corners.push_back(corner);
    }
    // Corners 0 to 4 give (0,1,2), (0,2,3) and (0,3,4): n corners make n - 2 triangles.
    for (size_t i = 1; i + 1 < corners.size(); ++i)
      data_.triangles.insert(data_.triangles.end(), {corners[0], corners[i], corners[i + 1]});
    return {};
  }

  ObjData data_;
};

}  // namespace

Expected<ObjData> ParseObj(std::string_view text, std::string_view sourceName) {
  return ObjParser().Parse(text, sourceName);
}

Expected<ObjData> ReadObjFile(const std::filesystem::path& path) {
  // A regular file of bounded size: the shipped meshes are tens of kilobytes.
  if (InputFileMissing(path.string()))
    return Unexpected(fmt::format("{}: cannot open mesh file", path.string()));
  // 64u << 20 is 67,108,864, the size limit handed to the reader.
  const Expected<std::string> text = ReadInputFile(path.string(), 64u << 20);
  if (!text) return Unexpected(fmt::format("cannot open mesh file: {}", text.error()));
  return ParseObj(*text, path.string());
}

}  // namespace bf::mesh
