#pragma once
// Wavefront OBJ text (a subset) as it stands in the file: v (with the common "v x y z r g b" vertex
// colour extension), vt, vn and f; o, g, s, usemtl, mtllib and l are accepted and change nothing; any
// other keyword is an error. Faces with more than three corners are fanned from their first corner,
// keeping the file's winding. What a mesh means (render vertices, collision triangles) is for the
// facility that reads it.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "bf/base/expected.h"

namespace bf::mesh {

// One corner of a face: 0-based indices into the file's lists, -1 where the corner names none.
struct ObjCorner {
  int position = -1;
  int uv = -1;
  int normal = -1;
};

struct ObjData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec4> colours;  // one per position: the file's, or white
  bool hasColours = false;         // some "v" line gave a colour
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec3> normals;
  std::vector<ObjCorner> triangles;  // three corners a triangle, in the file's order and winding
};

// Parses OBJ text; `sourceName` names it in errors ("name:line: what is wrong"). A text without
// faces is an error too.
Expected<ObjData> ParseObj(std::string_view text, std::string_view sourceName);
// Reads and parses a file; the error names the path.
Expected<ObjData> ReadObjFile(const std::filesystem::path& path);

}  // namespace bf::mesh
