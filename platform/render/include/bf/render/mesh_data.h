#pragma once
// CPU-side triangle meshes. Triangles are wound so that cross(b - a, c - a) points out of the front
// face (clockwise when seen from the front in the left-handed world); back faces are culled.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace bf::gfx {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 centre() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
};

struct MeshData {
  std::vector<glm::vec3> positions;  // metres, in the mesh's local space
  std::vector<glm::vec3> normals;    // unit length; empty means "compute smooth normals on upload"
  std::vector<glm::vec2> uvs;        // empty means all (0, 0)
  std::vector<glm::vec4> colours;    // RGBA 0..1; empty means white
  std::vector<uint32_t> indices;     // three per triangle

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  // Axis-aligned box around all positions (zero box when empty).
  Bounds bounds() const;
  // Empty string when the arrays agree in length and every index is in range; else what is wrong.
  std::string Validate() const;

  // Area-weighted average of the face normals around each shared vertex.
  void ComputeSmoothNormals();
  // Gives every triangle its own three vertices carrying the face normal (faceted look).
  MeshData Flattened() const;
  // Appends another mesh (its indices are offset); attributes missing on one side are filled in.
  void Append(const MeshData& other);
};

}  // namespace bf::gfx
