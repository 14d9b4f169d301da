/*
 * Turns OBJ text into collision triangles. LoadObjTriangles reads a file and keeps successful
 * results by path. ParseObjTriangles walks the text line by line, splits it with NextToken and
 * gathers positions and faces into one mesh. The first bad line ends the parse with nullptr and a
 * message in `error`; on success `error` is left untouched, so test the pointer.
 */
#include "obj_triangles.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace bf::physics::detail {
namespace {

// Cuts the next token off the front of `rest`; an empty result means the line is used up. Counting
// '\r' as a blank lets files with CRLF line ends parse. The token is a view into the caller's
// text.
std::string_view NextToken(std::string_view& rest) {
  size_t start = rest.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  size_t end = rest.find_first_of(" \t\r", start);
  if (end == std::string_view::npos) end = rest.size();
  std::string_view token = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return token;
}

// The whole token has to be a number: "1.5x" fails at the x and an empty token fails too.
// from_chars accepts "inf" and "nan", hence the isfinite test.
bool ParseFloat(std::string_view token, float& out) {
  // from_chars for floats is in g++ 12; strtof would need a terminated copy.
  const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
  return ec == std::errc() && ptr == token.data() + token.size() && std::isfinite(out);
}

}  // namespace

std::shared_ptr<const TriangleMeshShape> ParseObjTriangles(std::string_view text, std::string_view sourceName,
                                                           std::string& error) {
  auto mesh = std::make_shared<TriangleMeshShape>();
  int lineNumber = 0;
  auto fail = [&](std::string_view field, const std::string& why) {
    error = fmt::format("{}:{}: field '{}': {}", sourceName, lineNumber, field, why);
    return nullptr;
  };
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // The last line may lack a newline; then all the remaining text is consumed, which ends the
    // loop.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++lineNumber;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::string_view rest = line;
    const std::string_view keyword = NextToken(rest);
    if (keyword == "v") {
      glm::vec3 p;
      for (int axis = 0; axis < 3; ++axis) {
        const std::string_view token = NextToken(rest);
        if (!ParseFloat(token, p[axis]))
          return fail("v", fmt::format("coordinate {} '{}' is not a finite number", axis + 1, token));
      }
      mesh->vertices.push_back(p);
    } else if (keyword == "f") {
      std::vector<std::uint32_t> corners;
      for (std::string_view token = NextToken(rest); !token.empty(); token = NextToken(rest)) {
        // Keeps the part before the first slash, "7" of "7/2/5"; without a slash the whole token
        // is the index.
        const std::string_view position = token.substr(0, token.find('/'));
        long index = 0;
        const auto [ptr, ec] = std::from_chars(position.data(), position.data() + position.size(), index);
        if (ec != std::errc() || ptr != position.data() + position.size() || index == 0)
          return fail("f", fmt::format("'{}' is not a vertex index", token));
        // Counted at this point of the text, so a face can use only vertices listed above it. With
        // 8 vertices, index 1 resolves to 0 and -1 to 7, while 9 and -9 are out of range.
        const long count = static_cast<long>(mesh->vertices.size());
        const long resolved = index < 0 ? count + index : index - 1;
        if (resolved < 0 || resolved >= count)
          return fail("f", fmt::format("index {} is out of range ({} vertices so far)", index, count));
        corners.push_back(static_cast<std::uint32_t>(resolved));
      }
      if (corners.size() < 3) return fail("f", fmt::format("a face needs 3 corners, not {}", corners.size()));
      // Fans the polygon from its first corner and keeps its winding: a b c d becomes (a, b, c)
      // and (a, c, d).
      for (size_t i = 1; i + 1 < corners.size(); ++i)
        mesh->indices.insert(mesh->indices.end(), {corners[0], corners[i], corners[i + 1]});
    }
  }
  if (mesh->indices.empty()) {
    error = fmt::format("{}: field 'f': the mesh has no faces", sourceName);
    return nullptr;
  }
  return mesh;
}

std::shared_ptr<const TriangleMeshShape> LoadObjTriangles(const std::string& path, std::string& error) {
  // Main thread only, like the rest of the scene layer; meshes are shared by every collider using them.
  static std::map<std::string, std::shared_ptr<const TriangleMeshShape>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = fmt::format("{}: field 'mesh': cannot open the file", path);
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // The temporary string lives until the call returns, and the mesh keeps no views into it.
  auto mesh = ParseObjTriangles(text.str(), path, error);
  // Failures are not stored, so a later call reads the file again.
  if (mesh) cache.emplace(path, mesh);
  return mesh;
}

}  // namespace bf::physics::detail
